#pragma once
// One registry hive in memory, as Wine keeps it in system.reg, user.reg and userdef.reg: a tree
// of keys whose subkeys and values are sorted without regard to case, and the reader and writer
// of that text format. Names and string data are UTF-16, as in the files' escapes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/EntryList.h"

namespace kw::platform {

/// Wine's case folding of one UTF-16 unit (to lower case): ASCII, Latin-1, Latin Extended-A,
/// Greek, Cyrillic, Armenian, Latin Extended Additional and the full-width Latin letters.
char16_t FoldNameUnit(char16_t unit);
/// Orders names as Wine does: unit by unit after folding, a prefix before the longer name.
int CompareNames(std::u16string_view a, std::u16string_view b);

struct HiveValue {
    std::u16string name;  ///< empty for the default value ("@")
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

struct HiveKey {
    std::u16string name;
    std::uint64_t modified = 0;  ///< last write, FILETIME
    bool link = false;           ///< `#link`: the value SymbolicLinkValue names the target
    bool writeStamp = true;      ///< the key line carries the decimal time stamp
    bool writeTime = true;       ///< a `#time=` line follows the key line
    std::optional<std::u16string> className;
    EntryList<std::unique_ptr<HiveKey>> subkeys;
    EntryList<HiveValue> values;

    /// Position of the named subkey, or where it belongs (`found` false).
    std::size_t FindSubkey(std::u16string_view name, bool& found) const;
    std::size_t FindValue(std::u16string_view name, bool& found) const;
    /// nullptr when there is no such subkey / value.
    HiveKey* Subkey(std::u16string_view name) const;
    const HiveValue* Value(std::u16string_view name) const;
    /// The named subkey, made at its sorted place (with `modified`) when missing.
    HiveKey& SubkeyOrNew(std::u16string_view name, std::uint64_t modified, bool& created);
};

struct Hive {
    /// The file's second line (";; All keys relative to \\Machine"). The reader keeps what it
    /// finds there and leaves a preset default when the file has no such comment.
    std::string header;
    std::string arch;  ///< "win32", "win64", or "" when the file names none
    int archLine = 0;  ///< line of the `#arch=` option
    HiveKey root;
    /// Lines the reader skipped because it could not read them, and the first of them as
    /// "fileName:line: message". Saving such a hive would lose them.
    int unreadableLines = 0;
    std::string firstUnreadable;
};

/// FILETIME of 1970-01-01, the origin of the decimal stamps on key lines.
inline constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;

/// Reads a hive's text into `hive` (its header preset, the rest empty). Keys whose block gives
/// no time get `now`. A line Wine would report as broken is skipped, as Wine skips it (a key line
/// with the values under it), and counted in `unreadableLines`; so is one that Wine reads with a
/// loss (text after a string, a dword or a time stamp, hex bytes of three digits, bytes that are
/// not UTF-8). Unknown `#` options carry nothing and are skipped. False, with `error` =
/// "fileName:1: message", only for a file that is no registry file at all.
bool ParseHive(std::string_view text, std::string_view fileName, std::uint64_t now, Hive& hive,
               std::string& error);

/// The hive in Wine's own layout: a file Wine wrote comes back byte for byte.
std::string SerializeHive(const Hive& hive, std::size_t sizeHint = 0);

}  // namespace kw::platform
