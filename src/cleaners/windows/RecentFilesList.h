#pragma once
// The desktop's list of recently used files: a freedesktop.org XBEL file of <bookmark> elements
// (~/.local/share/recently-used.xbel), handled as bytes.

#include <optional>
#include <string>
#include <string_view>

namespace kw {

struct Session;

/// The XBEL text without its <bookmark> elements (and the blank space they stood in); all else,
/// the declaration, the root element and comments, stays, and the result is well-formed XML.
/// Nothing, with `why`, when the text is no well-formed document with the root element <xbel>.
std::optional<std::string> XbelWithoutBookmarks(std::string_view xbel, std::string& why);

/// Empties the list file at `path` (a Windows path) of its bookmarks, replacing it atomically so
/// that it stays a valid list. A missing file is an empty list; a file that is no XBEL document
/// is left alone; a file that cannot be read or written gets a line in the error log.
void EmptyRecentFilesList(Session& ctx, std::string_view path);

}  // namespace kw
