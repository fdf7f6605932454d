#pragma once
// UTF-8 one code point at a time, forgiving: text from other programs' files is not always
// well-formed, and nothing of it may be lost on the way through.

#include <cstddef>
#include <string>
#include <string_view>

namespace kw {

/// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

/// Appends the UTF-16 form of a code point (a surrogate pair above U+FFFF).
void AppendUtf16(std::u16string& out, char32_t cp);

/// The code point at s[i], advancing i past it. Surrogates in three-byte form are accepted so
/// that names with an unpaired surrogate can be handed back; a byte that starts no valid
/// sequence stands for itself (Latin-1) and advances i by one.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

/// Whether the bytes are UTF-8 throughout: every sequence complete, of one to four bytes.
bool IsWellFormedUtf8(std::string_view bytes);

}  // namespace kw
