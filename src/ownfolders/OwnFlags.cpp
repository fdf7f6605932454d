/*
 * Reads and rewrites the "OwnSubFolder" text, where character n of each part belongs to own folder
 * n. Parse splits the text at the first bar, and the readers decide how missing positions count.
 * The FlagsAfter functions edit one position or drop several, then join the parts again. The add,
 * set and removal editors keep an empty value empty.
 */
#include "ownfolders/OwnFlags.h"

namespace kw {
namespace {

bool IsOn(std::string_view flags, int n) {
    // Only a '1' at position n counts. An n below 1, a position beyond the text or any other
    // character is off.
    return n >= 1 && static_cast<std::size_t>(n) <= flags.size() &&
           flags[static_cast<std::size_t>(n) - 1] == '1';
}

std::string AllOn(int boxCount) { return std::string(static_cast<std::size_t>(boxCount), '1'); }

std::string Join(const std::string& flags1, const std::string& flags2) {
    return flags1 + "|" + flags2;
}

}  // namespace

// Example: "1011" with removed {2} and firstNumber 1 drops the second character and gives "111".
std::string WithoutPositions(std::string_view text, const std::set<int>& removed, int firstNumber) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!removed.contains(firstNumber + static_cast<int>(i))) kept += text[i];
    return kept;
}

OwnFlags OwnFlags::Parse(std::string_view value) {
    OwnFlags flags;
    const std::size_t bar = value.find('|');
    flags.hasBar = bar != std::string_view::npos;
    flags.withSubfolders = value.substr(0, bar);
    if (flags.hasBar) flags.removeEmptied = value.substr(bar + 1);
    return flags;
}

OwnSwitches SwitchesForRun(std::string_view value, int n) {
    if (value.empty()) return {};
    const OwnFlags flags = OwnFlags::Parse(value);
    return {IsOn(flags.withSubfolders, n), !flags.hasBar || IsOn(flags.removeEmptied, n)};
}

bool ShownTicked(std::string_view flags, int n) {
    return n < 1 || static_cast<std::size_t>(n) > flags.size() ||
           flags[static_cast<std::size_t>(n) - 1] != '0';
}

std::string WithFlag(std::string_view flags, int n, char c) {
    // Example: WithFlag("10", 5, '0') keeps "10", fills it to "1011" and appends "0", giving
    // "10110". WithFlag("1111", 2, '0') gives "1011". An n below 1 is treated as 1.
    const std::size_t before = static_cast<std::size_t>(n < 1 ? 1 : n) - 1;
    // A short text is filled with "on", as the dialog shows missing positions, so that the
    // character lands on folder n and not on the first missing one.
    std::string text(flags.substr(0, before));
    text.resize(before, '1');
    text += c;
    if (flags.size() > before) text += flags.substr(before + 1);
    return text;
}

std::string FlagsAfterAdd(std::string_view value, int n) {
    if (value.empty()) return "";
    OwnFlags flags = OwnFlags::Parse(value);
    // A value without flags2 gets one '1' for each folder before n, so adding folder 3 to "11"
    // gives "111|111".
    if (flags.removeEmptied.empty()) flags.removeEmptied = AllOn(n - 1);
    // By position, not appended: a stored text may be shorter (or longer) than the folders.
    return Join(WithFlag(flags.withSubfolders, n, '1'), WithFlag(flags.removeEmptied, n, '1'));
}

std::string FlagsAfterSet(std::string_view value, int n, int boxCount) {
    if (value.empty()) return "";
    OwnFlags flags = OwnFlags::Parse(value);
    if (flags.removeEmptied.empty()) flags.removeEmptied = AllOn(boxCount);
    return Join(WithFlag(flags.withSubfolders, n, '1'), WithFlag(flags.removeEmptied, n, '1'));
}

std::string FlagsAfterSubfolderSwitch(std::string_view value, int n, bool on, int boxCount) {
    OwnFlags flags = OwnFlags::Parse(value);
    if (on) {
        if (!flags.withSubfolders.empty())
            flags.withSubfolders = WithFlag(flags.withSubfolders, n, '1');
    } else {
        // Switching off an empty flags1 first spells out boxCount ones, so only folder n turns
        // off: boxCount 3 and n 2 give "101".
        if (flags.withSubfolders.empty()) flags.withSubfolders = AllOn(boxCount);
        flags.withSubfolders = WithFlag(flags.withSubfolders, n, '0');
    }
    // Without flags2 the result has no bar, so "remove emptied" stays on for every folder.
    if (flags.removeEmptied.empty()) return flags.withSubfolders;
    return Join(flags.withSubfolders, flags.removeEmptied);
}

std::string FlagsAfterStructureSwitch(std::string_view value, int n, bool on, int boxCount) {
    OwnFlags flags = OwnFlags::Parse(value);
    if (on) {
        if (!flags.removeEmptied.empty())
            flags.removeEmptied = WithFlag(flags.removeEmptied, n, '1');
        // An empty flags2 after "|" would turn the switch off for every folder.
        else
            return flags.withSubfolders;
    } else {
        if (flags.removeEmptied.empty()) flags.removeEmptied = AllOn(boxCount);
        flags.removeEmptied = WithFlag(flags.removeEmptied, n, '0');
    }
    // An empty flags1 before the bar would read as off for every folder, so it is spelled out as
    // all on.
    if (flags.withSubfolders.empty()) flags.withSubfolders = AllOn(boxCount);
    return Join(flags.withSubfolders, flags.removeEmptied);
}

std::string FlagsAfterRemoval(std::string_view value, const std::set<int>& removed) {
    if (value.empty()) return "";
    const OwnFlags flags = OwnFlags::Parse(value);
    const std::string flags1 = WithoutPositions(flags.withSubfolders, removed);
    // A value without a bar keeps none.
    if (!flags.hasBar) return flags1;
    return Join(flags1, WithoutPositions(flags.removeEmptied, removed));
}

}  // namespace kw
