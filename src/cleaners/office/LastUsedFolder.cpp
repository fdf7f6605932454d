#include "cleaners/office/LastUsedFolder.h"

#include "cleaners/ActionFrame.h"
#include "cleaners/Steps.h"
#include "cleaners/office/OfficeBoxes.h"
#include "cleaners/office/OfficeCleaner.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "session/ActionReport.h"
#include "session/FileHelpers.h"
#include "session/Session.h"

namespace kw {
namespace {

constexpr std::string_view kVersions[] = {"12.0", "11.0", "10.0", "9.0"};

/// A folder name that stays below the folder it is appended to: no drive, no root, no "..".
bool StaysBelow(std::string_view relative) {
    if (relative.find(':') != std::string_view::npos || relative.starts_with('\\') ||
        relative.starts_with('/'))
        return false;
    for (std::size_t start = 0; start <= relative.size();) {
        const std::size_t end = relative.find_first_of("\\/", start);
        const std::string_view part =
            relative.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string GetLastUsedPath(Session& ctx) {
    const std::string appData = GetSpecialFolder(ctx, "AppData");
    if (appData.empty()) return "";
    const std::string office = BuildPath(appData, "Microsoft\\Office\\");
    for (std::string_view version : kVersions) {
        const std::string value = RegValueText(
            ctx, RegRoot::CurrentUser,
            "Software\\Microsoft\\Office\\" + std::string(version) + "\\Common\\General",
            "RecentFiles");
        // The folder is emptied whole: a value must not turn it into AppData or beyond.
        if (!value.empty()) return StaysBelow(value) ? office + value : "";
    }
    for (std::string_view name : {"Zuletzt verwendet", "History"})
        if (ctx.services.files.Stat(office + std::string(name))) return office + std::string(name);
    return "";
}

void ClearLastUsed(Session& ctx) {
    const std::string folder = GetLastUsedPath(ctx);
    const std::string caption = BoxCaption(ctx, kOfficeBoxes, kLastUsed);
    AnnounceAction(ctx, caption);
    StepsOutcome outcome;
    // The folder may have gone since the start; an empty path names no folder to empty.
    if (!folder.empty()) {
        const Step steps[] = {FilesStep{.folder = folder}};
        outcome = RunSteps(ctx, steps);
    }
    ReportOutcome(ctx, kOfficeBoxes, kLastUsed, caption, outcome);
}

}  // namespace kw
