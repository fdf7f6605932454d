#pragma once
// The switch flags of the own folders ("OwnSubFolder"): one character per own folder, flags1
// ("with subfolders") alone or flags1 "|" flags2 ("remove emptied subfolders"). An empty value
// means every switch on.

#include <set>
#include <string>
#include <string_view>

namespace kw {

struct OwnFlags {
    std::string withSubfolders;  ///< flags1
    std::string removeEmptied;   ///< flags2; "" when the value has no "|"
    bool hasBar = false;

    /// A value without "|" is flags1 alone.
    static OwnFlags Parse(std::string_view value);
};

/// The switches of own folder n as a clearing run reads them: an empty value turns both on; a
/// missing position counts as off; a value without "|" leaves "remove emptied" on.
struct OwnSwitches {
    bool withSubfolders = true;
    bool removeEmptied = true;
};
OwnSwitches SwitchesForRun(std::string_view value, int n);

/// What the filter dialog shows: every character but "0" ticked, a missing one too.
bool ShownTicked(std::string_view flags, int n);

/// Position n (from 1) of a flag text set to `c`; a text shorter than n - 1 characters is first
/// filled with "1".
std::string WithFlag(std::string_view flags, int n, char c);

/// The text without the characters of the folders `removed`; its first character belongs to
/// folder `firstNumber`.
std::string WithoutPositions(std::string_view text, const std::set<int>& removed,
                             int firstNumber = 1);

/// "OwnSubFolder" after a further own folder n is added: both switches on at position n, a
/// shorter text filled as `WithFlag` fills it ("" stays "").
std::string FlagsAfterAdd(std::string_view value, int n);
/// "OwnSubFolder" after own folder n gets a folder, with `boxCount` own check boxes.
std::string FlagsAfterSet(std::string_view value, int n, int boxCount);
/// The filter dialog's switch "incl. Unterverzeichnisse" of folder n.
std::string FlagsAfterSubfolderSwitch(std::string_view value, int n, bool on, int boxCount);
/// The filter dialog's switch "Verzeichnisstruktur löschen" of folder n.
std::string FlagsAfterStructureSwitch(std::string_view value, int n, bool on, int boxCount);
/// "OwnSubFolder" once the further folders `removed` are gone: their positions, each taken by
/// its place before the removal, leave both flag texts.
std::string FlagsAfterRemoval(std::string_view value, const std::set<int>& removed);

}  // namespace kw
