#include "cleaners/windows/RecentFilesList.h"

#include <utility>

#include "deletion/EngineHelpers.h"
#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kBookmarkOpen = "<bookmark";
constexpr std::string_view kBookmarkClose = "</bookmark";

// What may follow an element name in a tag; "<bookmark:applications>" is another element.
bool EndsName(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

bool IsNameAt(std::string_view text, std::size_t at, std::string_view name) {
    const std::size_t after = at + name.size();
    return text.substr(at, name.size()) == name && after < text.size() && EndsName(text[after]);
}

// One past the '>' of the tag that starts at `at`; a '>' inside a quoted value does not end it.
std::size_t TagEnd(std::string_view text, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (quote != 0) {
            if (text[i] == quote) quote = 0;
        } else if (text[i] == '"' || text[i] == '\'') {
            quote = text[i];
        } else if (text[i] == '>') {
            return i + 1;
        }
    }
    return npos;
}

// One past the end of the bookmark element whose start tag begins at `at` (bookmarks do not
// nest).
std::size_t BookmarkEnd(std::string_view text, std::size_t at) {
    const std::size_t startTagEnd = TagEnd(text, at);
    if (startTagEnd == npos || text[startTagEnd - 2] == '/') return startTagEnd;
    for (std::size_t close = text.find(kBookmarkClose, startTagEnd); close != npos;
         close = text.find(kBookmarkClose, close + 1))
        if (IsNameAt(text, close, kBookmarkClose)) return TagEnd(text, close);
    return npos;
}

// One past the markup at `at` when it holds text that only looks like tags (a comment or a
// CDATA section), else one past its '<'.
std::size_t SkipLiteralMarkup(std::string_view text, std::size_t at) {
    for (const auto& [open, close] :
         {std::pair<std::string_view, std::string_view>{"<!--", "-->"}, {"<![CDATA[", "]]>"}}) {
        if (text.substr(at, open.size()) != open) continue;
        const std::size_t end = text.find(close, at + open.size());
        return end == npos ? npos : end + close.size();
    }
    return at + 1;
}

void DropTrailingBlanks(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

std::size_t AfterLineBreak(std::string_view text, std::size_t at) {
    if (text.substr(at, 2) == "\r\n") return at + 2;
    if (text.substr(at, 1) == "\n") return at + 1;
    return at;
}

}  // namespace

std::optional<std::string> XbelWithoutBookmarks(std::string_view xbel) {
    if (xbel.find("<xbel") == npos) return std::nullopt;
    std::string result;
    std::size_t copied = 0;  // xbel[0, copied) is in `result` or dropped
    for (std::size_t at = xbel.find('<'); at != npos;) {
        std::size_t end = 0;
        if (IsNameAt(xbel, at, kBookmarkOpen)) {
            end = BookmarkEnd(xbel, at);
            if (end == npos) return std::nullopt;
            result.append(xbel.substr(copied, at - copied));
            // The indentation and the line break of the element's own line go with it.
            DropTrailingBlanks(result);
            if (result.empty() || result.back() == '\n') end = AfterLineBreak(xbel, end);
            copied = end;
        } else {
            end = SkipLiteralMarkup(xbel, at);
            if (end == npos) return std::nullopt;
        }
        at = xbel.find('<', end);
    }
    result.append(xbel.substr(copied));
    return result;
}

void EmptyRecentFilesList(Session& ctx, std::string_view path) {
    platform::WinError error = platform::kErrorSuccess;
    const std::optional<std::string> text = ctx.services.files.ReadFile(path, error);
    if (!text) {
        if (error != platform::kErrorFileNotFound && error != platform::kErrorPathNotFound)
            WriteErrorLogFile(ctx, "Fehler bei DeleteRecent - Liste nicht lesbar: " +
                                       std::string(path) + " - " + ErrorNumberText(error));
        return;
    }
    const std::optional<std::string> emptied = XbelWithoutBookmarks(*text);
    if (!emptied) {
        WriteErrorLogFile(ctx, "Fehler bei DeleteRecent - keine XBEL-Liste, nicht geändert: " +
                                   std::string(path));
        return;
    }
    if (*emptied == *text) return;
    error = ctx.services.files.WriteFileAtomic(path, *emptied);
    if (error != platform::kErrorSuccess)
        WriteErrorLogFile(ctx, "Fehler bei DeleteRecent - Liste nicht geleert: " +
                                   std::string(path) + " - " + ErrorNumberText(error));
}

}  // namespace kw
