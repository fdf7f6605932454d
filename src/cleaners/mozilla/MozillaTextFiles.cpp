/*
 * Parses and rewrites the Mozilla family's plain-text files: cookies.txt, prefs.js, liprefs.js,
 * localstore.rdf and downloads.rdf. Each edit reads the whole text as a view and builds a TextEdit
 * holding the new text and the number of entries it removed. Callers write the text back
 * themselves, or only use the count in a preview. Line handling splits on '\n' only, so a '\r'
 * stays at the end of the line it belongs to.
 */
#include "cleaners/mozilla/MozillaTextFiles.h"

#include "cleaners/CookieKeepList.h"
#include "text/Trim.h"

namespace kw {
namespace {

// Skips `index` tabs and returns the text up to the next tab; for "a\tb\tc", index 1 gives "b".
// Too few tabs gives an empty view.
std::string_view Field(std::string_view line, int index) {
    for (int i = 0; i < index; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line.remove_prefix(tab + 1);
    }
    return line.substr(0, line.find('\t'));
}

// Fields are tabs plus one, so an empty line counts as one field and "a\tb" counts as two.
int CountFields(std::string_view line) {
    int count = 1;
    for (char c : line) count += c == '\t';
    return count;
}

}  // namespace

std::optional<CookieLine> ParseCookieLine(std::string_view line) {
    // Any line starting with '#' is treated as a comment. Six or more fields are needed because
    // the name is field 5.
    if (line.empty() || line.front() == '#' || CountFields(line) < 6) return std::nullopt;
    // Both views point into `line`, so the CookieLine must not outlive the caller's text.
    return CookieLine{Field(line, 0), Field(line, 5)};
}

TextEdit DropCookies(std::string_view text, const CookieKeepRules& keep,
                     std::vector<std::string>& dropped) {
    TextEdit edit;
    // "a\nb" yields the lines "a" and "b"; "a\n" yields only "a", because start reaches the size
    // and the loop ends without an empty last line.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::optional<CookieLine> cookie = ParseCookieLine(line);
        if (cookie && !keep.Keeps(cookie->host, cookie->name)) {
            ++edit.count;
            // CookieKey copies the key into a string, so `dropped` stays valid after `text` is
            // gone.
            dropped.push_back(CookieKey(cookie->host, cookie->name));
            continue;
        }
        edit.text += line;
        // Every kept line gets a line feed, so a last line that had none ends with one in the
        // result.
        edit.text += '\n';
    }
    return edit;
}

TextEdit RemoveLastPageVisited(std::string_view text) {
    TextEdit edit{std::string(text), 0};
    const std::size_t at = edit.text.find("user_pref(\"browser.history.last_page_visited");
    if (at == std::string::npos) return edit;
    const std::size_t lf = edit.text.find('\n', at);
    // Erases through the line's own line feed, or to the end of the text when it is the last line.
    // Later occurrences stay.
    edit.text.erase(at, lf == std::string::npos ? std::string::npos : lf + 1 - at);
    edit.count = 1;
    return edit;
}

TextEdit RemoveUrlHistory(std::string_view text) {
    TextEdit edit;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', start)) {
        // The line view includes its '\n', so kept lines are copied exactly.
        const std::string_view line = text.substr(start, lf + 1 - start);
        start = lf + 1;
        if (line.find("browser.url_history.URL") != std::string_view::npos) {
            ++edit.count;
            continue;
        }
        edit.text += line;
    }
    // The tail after the last line feed is copied unchecked, even if it holds the key; for
    // "x\nbrowser.url_history.URL_1" the count stays 0.
    edit.text += text.substr(start);
    return edit;
}

TextEdit RemoveUrlbarHistory(std::string_view text) {
    TextEdit edit{std::string(text), 0};
    std::size_t at = edit.text.find("<RDF:Seq about=\"nc:urlbar-history");
    // Two spellings of the about attribute are accepted; the first is tried first.
    if (at == std::string::npos) at = edit.text.find("<RDF:Seq RDF:about=\"nc:urlbar-history");
    if (at == std::string::npos) return edit;
    const std::size_t end = edit.text.find('\n', at);
    // The opening tag must end in a line feed, since the items are counted as the whole lines
    // after it.
    if (end == std::string::npos) return edit;
    // Remove the item lines up to the one that closes the sequence (whatever its indent).
    for (;;) {
        const std::size_t next = edit.text.find('\n', end + 1);
        if (next == std::string::npos) break;
        const std::string_view line(edit.text.data() + end + 1, next - end - 1);
        // Trimming lets the closing tag match at any indent. Without a closing line, removal stops
        // at the last full line.
        if (Trim(line, kLineBlanks).starts_with("</RDF:Seq>")) break;
        // Erasing the line moves the next one up to end + 1, so `end` stays where it is.
        edit.text.erase(end + 1, next - end);
        ++edit.count;
    }
    return edit;
}

int CountRdfDownloadsIn(std::string_view text) {
    int count = 0;
    // Searching again from at + 1 counts each occurrence once; for example, two "NC:URL resource="
    // give 2.
    for (std::size_t at = text.find("NC:URL resource="); at != std::string_view::npos;
         at = text.find("NC:URL resource=", at + 1))
        ++count;
    return count;
}

}  // namespace kw
