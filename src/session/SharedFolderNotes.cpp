/*
 * Collects, per shared folder, the paths a run kept, in one set per reason. At the run's end it
 * writes one error-log line and one report or preview-list line per folder, then clears them.
 * NoteSharedEntryKept skips a path when a path already noted lies below it.
 */
#include "session/SharedFolderNotes.h"

#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {
namespace {

std::string Count(std::size_t number, std::string_view one, std::string_view many) {
    // E.g. 1 gives "1 Eintrag", 3 gives "3 Einträge".
    return std::to_string(number) + " " + std::string(number == 1 ? one : many);
}

// "3 Einträge anderer Benutzer, 1 in Gebrauch, 2 in den letzten 24 Stunden geändert"
std::string Reasons(const SharedFolderNotes::Left& left) {
    const auto number = [&](SharedEntryKept why) {
        return left.entries[static_cast<std::size_t>(why)].size();
    };
    std::string text;
    const auto add = [&](std::size_t n, const std::string& part) {
        // Reasons with no entries are left out, and commas go only between the parts present.
        if (n == 0) return;
        if (!text.empty()) text += ", ";
        text += part;
    };
    const std::size_t others = number(SharedEntryKept::OtherUser);
    const std::size_t inUse = number(SharedEntryKept::InUse);
    const std::size_t recent = number(SharedEntryKept::Recent);
    add(others, std::to_string(others) + " anderer Benutzer");
    add(inUse, std::to_string(inUse) + " von laufenden Programmen benutzt");
    // The hours are those of the folder's last noted entry, whatever that entry's reason.
    add(recent, std::to_string(recent) + " in den letzten " + std::to_string(left.recentHours) +
                    " Stunden geändert");
    return text;
}

}  // namespace

void NoteSharedEntryKept(Session& ctx, const std::string& folder, SharedEntryKept why,
                         std::string path, long recentHours) {
    SharedFolderNotes::Left& left = ctx.run.sharedKept.byFolder[folder];
    // A folder that keeps a noted entry stays for its sake (a later pass finds it changed by
    // what went from it): it is no entry of its own.
    const std::string below = path + "\\";
    for (const std::set<std::string>& entries : left.entries) {
        const auto next = entries.lower_bound(below);
        if (next != entries.end() && next->starts_with(below)) return;
    }
    left.entries[static_cast<std::size_t>(why)].insert(std::move(path));
    left.recentHours = recentHours;
}

void TellSharedEntriesKept(Session& ctx) {
    for (const auto& [folder, left] : ctx.run.sharedKept.byFolder) {
        std::size_t total = 0;
        for (const auto& entries : left.entries) total += entries.size();
        const std::string text = "Im gemeinsamen Ordner " + folder + " blieben " +
                                 Count(total, "Eintrag", "Einträge") + " (" + Reasons(left) + ")";
        WriteErrorLogFile(ctx, "Info: DeleteFiles - " + text);
        if (ctx.run.preview)
            ctx.preview.Add(text);
        else
            ctx.report.AppendLine(text);
    }
    // Clearing the notes lets the next run start with none.
    ctx.run.sharedKept.byFolder.clear();
}

}  // namespace kw
