/*
 * Reads and rewrites the PlugIns setting. Entries splits it at "||", ReadPlugInChoice turns each
 * entry into a plug-in with its group and description, and the writers sort the entries ordinally
 * and join them again.
 */
#include "plugins/PlugInChoice.h"

#include <algorithm>
#include <tuple>

#include "plugins/PlugInFiles.h"
#include "session/ErrorLog.h"

namespace kw {
namespace {

constexpr std::string_view kEntrySeparator = "||";

std::vector<std::string> Entries(std::string_view value) {
    std::vector<std::string> entries;
    // An empty setting yields no entries; otherwise "a|1||b|0" yields "a|1" and "b|0", and a
    // trailing "||" adds an empty last entry.
    if (value.empty()) return entries;
    for (std::size_t start = 0;;) {
        const std::size_t end = value.find(kEntrySeparator, start);
        entries.emplace_back(value.substr(start, end - start));
        if (end == std::string_view::npos) return entries;
        start = end + kEntrySeparator.size();
    }
}

std::string Joined(const std::vector<std::string>& entries) {
    std::string joined;
    for (const std::string& entry : entries) {
        if (!joined.empty()) joined += kEntrySeparator;
        joined += entry;
    }
    return joined;
}

// The order of the grouped list: its entries as the text group|name|state|description.
std::string GroupedKey(const ChosenPlugIn& p) {
    // The fields are compared as one text, so the order is by group first; ties then fall to name,
    // state and description.
    return p.group + "|" + p.name + "|" + (p.ticked ? "1" : "0") + "|" + p.description;
}

}  // namespace

PlugInChoice ReadPlugInChoice(Session& session, std::string_view setting) {
    PlugInChoice choice;
    if (setting.empty()) return choice;
    if (!AnyPlugInFileExists(session)) {
        choice.noPlugInFile = true;
        return choice;
    }
    for (const std::string& entry : Entries(setting)) {
        const std::size_t bar = entry.find('|');
        // Without a '|' the whole entry is the name, because substr with npos takes all of it.
        ChosenPlugIn plugIn{entry.substr(0, bar), false, "", ""};
        // Only a state of exactly "1" ticks the plug-in: "x|" and "x|01" both stay unticked.
        plugIn.ticked = bar != std::string::npos && entry.substr(bar + 1) == "1";
        const PlugInSection section = FindPlugInSection(session, plugIn.name);
        if (section.lines.empty()) {
            WriteErrorLogFile(session, "Plugin '" + plugIn.name + "' nicht gefunden");
            continue;
        }
        plugIn.group = SectionValue(section, "Group");
        plugIn.description = PlugInDescription(session, section.file, plugIn.name);
        (plugIn.group.empty() ? choice.ungrouped : choice.grouped).push_back(std::move(plugIn));
    }
    std::sort(
        choice.grouped.begin(), choice.grouped.end(),
        [](const ChosenPlugIn& a, const ChosenPlugIn& b) { return GroupedKey(a) < GroupedKey(b); });
    return choice;
}

std::string SortPlugInEntries(std::string_view value) {
    std::vector<std::string> entries = Entries(value);
    std::sort(entries.begin(), entries.end());
    return Joined(entries);
}

std::string ActivatedPlugIns(const std::vector<std::string>& names, std::string_view previous) {
    const std::vector<std::string> before = Entries(previous);
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        // Only an exact "name|0" keeps a plug-in unticked; any name not in the previous setting
        // comes out as "name|1".
        const bool keptUnticked =
            std::find(before.begin(), before.end(), name + "|0") != before.end();
        entries.push_back(name + (keptUnticked ? "|0" : "|1"));
    }
    std::sort(entries.begin(), entries.end());
    return Joined(entries);
}

}  // namespace kw
