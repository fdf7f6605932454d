#pragma once
// The edits of the Mozilla family's plain text files. Each takes the file's whole text and
// gives the new text with the number of entries it removed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

class CookieKeepRules;

struct TextEdit {
    std::string text;
    int count = 0;
};

/// The host and name of a cookies.txt line (TAB-separated fields 0 and 5), or nothing for a
/// comment, an empty line or a line with too few fields.
struct CookieLine {
    std::string_view host, name;
};
std::optional<CookieLine> ParseCookieLine(std::string_view line);

/// cookies.txt without the cookies that are not kept; comments and other lines stay. A last
/// line without a line feed is a line too. `dropped` receives "host - name" of each removed one.
TextEdit DropCookies(std::string_view text, const CookieKeepRules& keep,
                     std::vector<std::string>& dropped);

/// prefs.js without its first user_pref of "browser.history.last_page_visited".
TextEdit RemoveLastPageVisited(std::string_view text);
/// prefs.js or liprefs.js without the lines that hold "browser.url_history.URL"; the text after
/// the last line feed is left as it is.
TextEdit RemoveUrlHistory(std::string_view text);
/// localstore.rdf without the items of the "nc:urlbar-history" sequence.
TextEdit RemoveUrlbarHistory(std::string_view text);
/// The number of downloads a downloads.rdf lists.
int CountRdfDownloadsIn(std::string_view text);

}  // namespace kw
