/*
 * Builds and reads registry value data in the byte form Windows stores it in. Text goes from UTF-8
 * to UTF-16 code units, laid out two little-endian bytes per unit, and the As readers reverse each
 * step. UnitsOf and AppendUnits are the only byte-level steps the string paths share, so a change
 * of byte order must be made in both.
 */
#include <cstddef>

#include "platform/Registry.h"
#include "text/Utf8.h"

namespace kw::platform {
namespace {

// Pairs bytes as low then high into one unit each; an odd last byte has no partner and is dropped,
// so {0x41, 0x00, 0x42} gives only u"A".
std::u16string UnitsOf(const std::vector<std::uint8_t>& bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return units;
}

// Writes each unit low byte first, the inverse of UnitsOf: the unit 0x263A becomes 0x3A, 0x26.
void AppendUnits(std::vector<std::uint8_t>& bytes, std::u16string_view units) {
    for (char16_t u : units) {
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    // NextCodePoint advances i itself, which is why the loop has no increment of its own.
    for (std::size_t i = 0; i < utf8.size();) AppendUtf16(out, NextCodePoint(utf8, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t u = utf16[i];
        // Only a high surrogate directly followed by a low one is combined; any other surrogate
        // goes to AppendUtf8 alone. Example: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] < 0xE000) {
            u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            // Steps over the low surrogate just folded in.
            ++i;
        }
        AppendUtf8(out, u);
    }
    return out;
}

RegData RegData::FromString(std::string_view utf8, RegType type) {
    RegData data;
    data.type = type;
    AppendUnits(data.bytes, Utf8ToUtf16(utf8));
    // The terminating NUL is two zero bytes, so "ab" becomes 6 bytes.
    AppendUnits(data.bytes, std::u16string(1, u'\0'));
    return data;
}

RegData RegData::FromMultiString(const std::vector<std::string>& utf8Strings) {
    RegData data;
    data.type = RegType::MultiSz;
    // Each string gets its own NUL and the list a closing one: {"a", "b"} becomes a\0b\0\0. An
    // empty string in the list writes a NUL that AsMultiString reads as the end.
    for (const std::string& s : utf8Strings) {
        AppendUnits(data.bytes, Utf8ToUtf16(s));
        AppendUnits(data.bytes, std::u16string(1, u'\0'));
    }
    AppendUnits(data.bytes, std::u16string(1, u'\0'));
    return data;
}

RegData RegData::FromDword(std::uint32_t value) {
    RegData data;
    data.type = RegType::Dword;
    // Little-endian byte by byte: 0x12345678 gives 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        data.bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return data;
}

RegData RegData::FromBinary(std::vector<std::uint8_t> bytes) {
    RegData data;
    data.type = RegType::Binary;
    data.bytes = std::move(bytes);
    return data;
}

std::string RegData::AsString() const {
    std::u16string units = UnitsOf(bytes);
    // Without a NUL, find gives npos and substr keeps every unit.
    return Utf16ToUtf8(std::u16string_view(units).substr(0, units.find(u'\0')));
}

std::vector<std::string> RegData::AsMultiString() const {
    std::u16string units = UnitsOf(bytes);
    std::vector<std::string> strings;
    std::size_t start = 0;
    while (start < units.size()) {
        std::size_t end = units.find(u'\0', start);
        // A NUL right at the start of a string is the closing empty string, so "a\0\0b\0" yields
        // only {"a"}.
        if (end == start) break;
        // A last string without its NUL is still taken, up to the end of the data.
        if (end == std::u16string::npos) end = units.size();
        strings.push_back(Utf16ToUtf8(std::u16string_view(units).substr(start, end - start)));
        start = end + 1;
    }
    return strings;
}

std::uint32_t RegData::AsDword() const {
    // Only the first four bytes count, so longer data gives the value of those four.
    if (bytes.size() < 4) return 0;
    if (type == RegType::DwordBigEndian)
        return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 |
               bytes[3];
    return static_cast<std::uint32_t>(bytes[3]) << 24 | bytes[2] << 16 | bytes[1] << 8 | bytes[0];
}

}  // namespace kw::platform
