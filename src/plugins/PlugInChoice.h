#pragma once
// The setting `PlugIns`: the activated plug-ins, "name|state||name|state" with state 1 (ticked)
// or 0 (activated, not ticked), entries in ordinal order.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

struct ChosenPlugIn {
    std::string name;  ///< as the section is named (" & " single)
    bool ticked = false;
    std::string group;  ///< "": shown in "gewählte PlugIns"
    std::string description;
};

struct PlugInChoice {
    /// The setting names plug-ins but neither plug-in file exists (message 149 instead of boxes).
    bool noPlugInFile = false;
    std::vector<ChosenPlugIn> ungrouped;  ///< in the order of the setting
    std::vector<ChosenPlugIn> grouped;    ///< by group, then name (ordinal order)
};

/// The activated plug-ins whose section exists in a plug-in file, with their group and
/// description; one that exists nowhere gets the error-log line "Plugin '<name>' nicht gefunden".
PlugInChoice ReadPlugInChoice(Session& session, std::string_view setting);

/// The entries of a choice in ordinal order, joined by "||".
std::string SortPlugInEntries(std::string_view value);

/// "Aktivieren": the new setting from the ticked plug-ins in list order. Each is ticked, but a
/// plug-in the previous setting holds as activated and not ticked stays so.
std::string ActivatedPlugIns(const std::vector<std::string>& names, std::string_view previous);

}  // namespace kw
