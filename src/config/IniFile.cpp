/*
 * Reads and writes INI files through IniLines, keeping the limits of the Windows profile
 * functions. Values are cut to 254 code points, and a section read stops at 32,766. Readers use
 * ReadIniBytes, which takes a missing file as no content, and ForEachSectionLine, which skips
 * corrupt lines. Writers read the file, rebuild it with WithKeySet, read it again to catch changes
 * made by window events meanwhile, and replace it atomically. INISetValue replaces an existing key
 * line, while INIAddValue always adds one.
 */
#include "config/IniFile.h"

#include <algorithm>
#include <optional>

#include "config/IniLines.h"
#include "session/ErrorLog.h"
#include "session/Session.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

// Long files stay responsive without paying for an event round per line.
constexpr std::size_t kLinesPerEventPause = 64;
// The buffers of the profile functions: 255 characters for a value, 32,767 for a section,
// both including their closing NULs.
constexpr std::size_t kValueLimit = 254;
// Counted in code points, with one more per returned line for its closing NUL, as ReadIniSection
// does.
constexpr std::size_t kSectionLimit = 32766;

// A missing file and a missing folder both count as no file; only other errors make a file
// unusable.
bool IsMissing(platform::WinError error) {
    return error == platform::kErrorFileNotFound || error == platform::kErrorPathNotFound;
}

// The file's bytes; nothing with `error` 0 when it does not exist; nothing with `error` set
// when it exists but cannot be read.
std::optional<std::string> ReadIniBytes(Session& ctx, std::string_view path,
                                        platform::WinError& error) {
    error = platform::kErrorSuccess;
    std::optional<std::string> bytes = ctx.services.files.ReadFile(path, error);
    if (!bytes && IsMissing(error)) error = platform::kErrorSuccess;
    return bytes;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a multi-byte character
// counts once.
std::size_t CodePointCount(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string TruncateCodePoints(std::string_view utf8, std::size_t limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // The test first succeeds at the start of code point limit + 1, so the cut never splits a
        // sequence. For "abc" with limit 2 it fires at byte 2, giving "ab".
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && n++ == limit)
            return std::string(utf8.substr(0, i));
    }
    return std::string(utf8);
}

// Only a matching pair is removed: 'x' loses both quotes, while 'x" and a lone quote character
// stay whole.
std::string_view WithoutEnclosingQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Calls `visit(text)` for every sound line inside the sections named `section`.
template <typename Visit>
void ForEachSectionLine(const IniLines& ini, std::string_view section, Visit visit) {
    // A header of another section ends the visit until the named header comes again. So every
    // section of that name is visited, in file order.
    bool inSection = false;
    for (std::size_t i = 0; i < ini.Count(); ++i) {
        if (ini.IsCorrupt(i)) continue;
        std::string text = ini.Text(i);
        if (IsAnySectionHeader(text)) {
            inSection = IsSectionHeader(text, section);
            continue;
        }
        // visit returns false to end the whole walk, not only the current section.
        if (inSection && !visit(text)) return;
    }
}

enum class KeyLine { Replace, Add };

// The file's bytes after setting key=value (the walk of `INISetValue`), or after adding the line
// at the section's end.
std::string WithKeySet(Session& ctx, std::string_view bytes, std::string_view section,
                       std::string_view key, std::string_view value, bool letEventsRun,
                       KeyLine mode) {
    // Example: for lines "[S]", "a=1", "[T]" and key b in S, the walk finds no b and inserts
    // "b=value" before "[T]". With no "[S]" at all, the header and the line are appended at the
    // end.
    IniLines ini = IniLines::Parse(bytes);
    const std::string header = "[" + std::string(section) + "]";
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    for (std::size_t i = 0; i < ini.Count(); ++i) {
        // Pending window events run at every 64th line (i = 63, 127, ...). The second walk in
        // WriteKeyLine turns this off.
        if (letEventsRun && i % kLinesPerEventPause == kLinesPerEventPause - 1)
            ctx.services.ui.ProcessPendingEvents();
        if (ini.IsCorrupt(i)) continue;
        std::string text = ini.Text(i);
        std::string_view lineKey, lineValue;
        // Keys match without regard to case, and the replacement line is written with key as
        // given.
        if (mode == KeyLine::Replace && inSection && SplitKeyLine(text, lineKey, lineValue) &&
            EqualsIgnoreCase(lineKey, key)) {
            ini.Replace(i, keyLine);
            return ini.Bytes();
        }
        // Only the first section of the name is used. Its end is the next header, where the line
        // goes, so a key in a later section of that name is never replaced.
        if (inSection && IsAnySectionHeader(text)) {
            ini.Insert(i, keyLine);
            return ini.Bytes();
        }
        if (IsSectionHeader(text, section)) inSection = true;
    }
    // Reached when the section is missing or runs to the end of the file.
    if (!inSection) ini.Insert(ini.Count(), header);
    ini.Insert(ini.Count(), keyLine);
    return ini.Bytes();
}

// A line break or NUL inside a key or value would split its line and smuggle in lines of its
// own (another section, another setting).
bool BreaksLine(std::string_view text) {
    // Tab is the only control character allowed. CR, LF, NUL and the other bytes below 0x20 fail
    // the write with an invalid-parameter error.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
    return false;
}

long LogIniSetValueError(Session& ctx, platform::WinError error) {
    WriteErrorLogFile(ctx, "Fehler bei INISetValue - Fehler: " + std::to_string(error) + " - " +
                               platform::WinErrorText(error));
    return static_cast<long>(error);
}

std::string NormalisedSection(std::string_view section) {
    // An empty section becomes "DEFAULT", and one bracket on each side is stripped, so "[S]" and
    // "S" name the same section.
    std::string name(section.empty() ? std::string_view("DEFAULT") : section);
    if (name.front() == '[') name.erase(0, 1);
    if (!name.empty() && name.back() == ']') name.pop_back();
    return name;
}

}  // namespace

std::string ReadIniValue(Session& ctx, std::string_view path, std::string_view section,
                         std::string_view key) {
    platform::WinError error;
    std::optional<std::string> bytes = ReadIniBytes(ctx, path, error);
    // A missing or unreadable file gives "", the same as a missing key.
    return bytes ? IniTextValue(*bytes, section, key) : "";
}

std::string IniTextValue(std::string_view bytes, std::string_view section, std::string_view key) {
    // An empty key matches no line and gives "" at once.
    if (key.empty()) return "";
    std::string result;
    ForEachSectionLine(IniLines::Parse(bytes), section, [&](const std::string& text) {
        std::optional<std::string> value = IniLineValue(text, key);
        // The first matching line wins, across every section of that name.
        if (!value) return true;
        result = std::move(*value);
        return false;
    });
    return result;
}

std::optional<std::string> IniLineValue(std::string_view line, std::string_view key) {
    std::string_view lineKey, lineValue;
    if (!SplitKeyLine(line, lineKey, lineValue) || !EqualsIgnoreCase(lineKey, key))
        return std::nullopt;
    return TruncateCodePoints(WithoutEnclosingQuotes(Trim(lineValue)), kValueLimit);
}

void WriteIniValue(Session& ctx, std::string_view path, std::string_view section,
                   std::string_view key, std::string_view value) {
    // INISetValue writes the error-log line of a failure; there is nothing to add to it.
    static_cast<void>(INISetValue(ctx, path, section, key, value));
}

std::vector<std::string> ReadIniSection(Session& ctx, std::string_view path,
                                        std::string_view section) {
    platform::WinError error;
    std::optional<std::string> bytes = ReadIniBytes(ctx, path, error);
    std::vector<std::string> lines;
    if (!bytes) return lines;
    std::size_t used = 0;
    ForEachSectionLine(IniLines::Parse(*bytes), section, [&](const std::string& text) {
        std::string_view line = Trim(text);
        // Blank lines are neither returned nor counted against the limit.
        if (line.empty()) return true;
        std::size_t length = CodePointCount(line);
        // The line that would pass the limit is cut to what is left, less its own NUL, and ends
        // the read. Example: with used at 32,760, a 10-point line keeps 5.
        if (used + length + 1 > kSectionLimit) {
            if (used + 1 < kSectionLimit)
                lines.push_back(TruncateCodePoints(line, kSectionLimit - used - 1));
            return false;
        }
        used += length + 1;
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

std::vector<std::string> ReadIniSectionNames(Session& ctx, std::string_view path) {
    platform::WinError error;
    const std::optional<std::string> bytes = ReadIniBytes(ctx, path, error);
    std::vector<std::string> names;
    if (!bytes) return names;
    const IniLines ini = IniLines::Parse(*bytes);
    for (std::size_t i = 0; i < ini.Count(); ++i) {
        if (ini.IsCorrupt(i)) continue;
        const std::string text = ini.Text(i);
        if (!IsAnySectionHeader(text)) continue;
        const std::string_view header = Trim(text);
        const std::size_t close = header.find(']');
        // A header without "]" is skipped. The name is what lies after the first character up to
        // the first "]", trimmed.
        if (close == std::string_view::npos) continue;
        const std::string name(Trim(header.substr(1, close - 1)));
        // Each name is kept once, in its first spelling, compared without regard to case.
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& n) { return EqualsIgnoreCase(n, name); }))
            names.push_back(name);
    }
    return names;
}

namespace {

long WriteKeyLine(Session& ctx, std::string_view path, std::string_view section,
                  std::string_view key, std::string_view value, KeyLine mode) {
    // An empty key writes nothing and still returns 0.
    if (key.empty()) return 0;
    if (BreaksLine(key) || BreaksLine(value) || BreaksLine(section))
        return LogIniSetValueError(ctx, platform::kErrorInvalidParameter);
    const std::string name = NormalisedSection(section);
    platform::WinError error;
    std::optional<std::string> before = ReadIniBytes(ctx, path, error);
    // An unreadable file stops the write before anything changes. A missing one is taken as empty,
    // so the write creates it.
    if (error) return LogIniSetValueError(ctx, error);
    std::string updated = WithKeySet(ctx, before.value_or(""), name, key, value, true, mode);

    // Window events that ran during the walk may have written the file themselves; their
    // change must not be overwritten with the old copy, so the walk is redone on the new one.
    std::optional<std::string> now = ReadIniBytes(ctx, path, error);
    if (error) return LogIniSetValueError(ctx, error);
    // The second walk runs with events off, so no events run between it and the write.
    if (now != before) updated = WithKeySet(ctx, now.value_or(""), name, key, value, false, mode);

    // The file is replaced as a whole; a failure is logged and its error number returned.
    error = ctx.services.files.WriteFileAtomic(path, updated);
    if (error) return LogIniSetValueError(ctx, error);
    return 0;
}

}  // namespace

long INISetValue(Session& ctx, std::string_view path, std::string_view section,
                 std::string_view key, std::string_view value) {
    return WriteKeyLine(ctx, path, section, key, value, KeyLine::Replace);
}

long INIAddValue(Session& ctx, std::string_view path, std::string_view section,
                 std::string_view key, std::string_view value) {
    return WriteKeyLine(ctx, path, section, key, value, KeyLine::Add);
}

}  // namespace kw
