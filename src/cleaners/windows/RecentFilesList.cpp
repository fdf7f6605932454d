/*
 * Empties an XBEL list of recently used files. It parses the text into elements with XmlElementsOf
 * and checks that the root is <xbel>. It then copies the text while leaving out every <bookmark>
 * element, along with the line it stood on alone, and parses the result again before using it.
 * EmptyRecentFilesList reads the file, runs this, and writes back atomically only when the text
 * changed.
 */
#include "cleaners/windows/RecentFilesList.h"

#include <vector>

#include "cleaners/XmlElements.h"
#include "deletion/EngineHelpers.h"
#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {
namespace {

void DropTrailingBlanks(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

// Returns the position just past one "\r\n" or "\n" at `at`, or `at` itself when no line break is
// there.
std::size_t AfterLineBreak(std::string_view text, std::size_t at) {
    if (text.substr(at, 2) == "\r\n") return at + 2;
    if (text.substr(at, 1) == "\n") return at + 1;
    return at;
}

// The text without the outermost elements named `name` (with the blanks and the line break of
// a line they stood on alone).
std::string WithoutElements(std::string_view text, const std::vector<XmlElement>& elements,
                            std::string_view name) {
    std::string result;
    // Each bookmark adds the text between `copied` and its start, then moves `copied` to its end.
    std::size_t copied = 0;  // text[0, copied) is in `result` or dropped
    for (const XmlElement& element : elements) {
        // An element starting before `copied` lies inside a bookmark already dropped, so only the
        // outermost ones are handled.
        if (element.name != name || element.start < copied) continue;
        result.append(text.substr(copied, element.start - copied));
        DropTrailingBlanks(result);
        // When the bookmark stood alone on its line (only blanks before it, now dropped), its line
        // break goes too. For example, "<xbel>\n  <bookmark/>\n</xbel>" becomes "<xbel>\n</xbel>".
        copied = result.empty() || result.back() == '\n' ? AfterLineBreak(text, element.end)
                                                         : element.end;
    }
    return result.append(text.substr(copied));
}

}  // namespace

std::optional<std::string> XbelWithoutBookmarks(std::string_view xbel, std::string& why) {
    const std::optional<std::vector<XmlElement>> elements = XmlElementsOf(xbel, why);
    if (!elements) return std::nullopt;
    // The first element is taken as the root, so the check rejects any other document.
    if (elements->front().name != "xbel") {
        why = "das Wurzelelement ist <" + std::string(elements->front().name) + ">";
        return std::nullopt;
    }
    std::string result = WithoutElements(xbel, *elements, "bookmark");
    // Text on both sides of a bookmark meets: "]]" and ">" would make a text XML refuses.
    if (!XmlElementsOf(result, why)) return std::nullopt;
    return result;
}

void EmptyRecentFilesList(Session& ctx, std::string_view path) {
    platform::WinError error = platform::kErrorSuccess;
    const std::optional<std::string> text = ctx.services.files.ReadFile(path, error);
    if (!text) {
        // A missing file or folder means there is no list to empty, so only other read errors are
        // logged.
        if (error != platform::kErrorFileNotFound && error != platform::kErrorPathNotFound)
            WriteErrorLogFile(ctx, "Fehler bei DeleteRecent - Liste nicht lesbar: " +
                                       std::string(path) + " - " + ErrorNumberText(error));
        return;
    }
    std::string why;
    const std::optional<std::string> emptied = XbelWithoutBookmarks(*text, why);
    if (!emptied) {
        WriteErrorLogFile(ctx, "Fehler bei DeleteRecent - keine XBEL-Liste, nicht geändert: " +
                                   std::string(path) + " - " + why);
        return;
    }
    // A list without bookmarks is not rewritten.
    if (*emptied == *text) return;
    error = ctx.services.files.WriteFileAtomic(path, *emptied);
    if (error != platform::kErrorSuccess)
        WriteErrorLogFile(ctx, "Fehler bei DeleteRecent - Liste nicht geleert: " +
                                   std::string(path) + " - " + ErrorNumberText(error));
}

}  // namespace kw
