/*
 * Carries out the five Opera actions for one profile and reports each of them. Apart from the
 * cache preview, each action opens a preview group headed by its caption, announces itself in the
 * report, counts what it removes and ends in Finish, which writes the result line with the count
 * kind from kActions and the sizes before and after. Sizes are measured only in a real run. The
 * counts come from inside the files, so the preview shows a note in place of single entries.
 */
#include "cleaners/opera/OperaActions.h"

#include <vector>

#include "cleaners/ActionFrame.h"
#include "cleaners/opera/OperaCounters.h"
#include "deletion/DeleteFiles.h"
#include "deletion/DeletionMethods.h"
#include "deletion/EngineHelpers.h"
#include "deletion/FolderSize.h"
#include "session/ActionReport.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

constexpr std::string_view kPictures = "opera_pic";

// kActions is indexed by action minus one, so the enum must start at 1 and follow the order of
// this table.
struct ActionInfo {
    int message;
    CountKind kind;
};

/// By action, from cookies to the download list.
constexpr ActionInfo kActions[] = {{198, CountKind::Cookies},
                                   {199, CountKind::Files},
                                   {200, CountKind::Entries},
                                   {201, CountKind::Entries},
                                   {202, CountKind::Dash}};

// The history action deletes all six files, but only the first two are counted.
constexpr std::string_view kHistoryFiles[] = {"global.dat",   "global_history.dat",
                                              "vlink4.dat",   "opera.win",
                                              "autopera.win", "sessions\\autosave.win"};

// Valid only for actions 1 to 5; Cookies, the first, maps to kActions[0].
const ActionInfo& Info(OperaAction action) { return kActions[static_cast<int>(action) - 1]; }

std::string Caption(Session& ctx, OperaAction action) {
    return ctx.language.Message(Info(action).message);
}

void BeginPreview(Session& ctx, const OperaProfileRun& run, OperaAction action) {
    std::string heading = Caption(ctx, action);
    // With several profiles the heading names the profile, for example " - Profile 2".
    if (run.several) heading += " - Profile " + std::to_string(run.number);
    BeginPreviewGroup(ctx, heading);
}

void Begin(Session& ctx, const OperaProfileRun& run, OperaAction action) {
    BeginPreview(ctx, run, action);
    ReportActionStart(ctx, Caption(ctx, action));
}

/// The entries are counted inside their files, which the preview lists: they cannot be named.
void SayNoDetails(Session& ctx, double count) {
    if (count > 0) ShowPreview(ctx, ctx.language.Message(msg::kNoDetails));
}

double Finish(Session& ctx, OperaAction action, double count, double sizeBefore, double sizeAfter) {
    ReportFreedResult(ctx, {.pictureArray = kPictures,
                            .index = static_cast<int>(action),
                            .caption = Caption(ctx, action),
                            .count = count,
                            .kind = Info(action).kind,
                            .sizeBefore = sizeBefore,
                            .sizeAfter = sizeAfter});
    return count;
}

/// Sizes are measured for the result line of a real run only.
double TreeSize(Session& ctx, std::string_view folder) {
    return ctx.run.preview ? 0 : GetFolderSize(ctx, folder, true);
}

double FileSize(Session& ctx, std::string_view path) {
    if (ctx.run.preview) return 0;
    const auto info = ctx.services.files.Stat(path);
    // A missing file, or a folder at the path, counts as 0 bytes.
    return info && !info->IsDirectory() ? static_cast<double>(info->size) : 0;
}

/// A cache folder that is the profile folder or holds it would take the whole profile with it.
bool HoldsProfile(Session& ctx, std::string_view folder, std::string_view profile) {
    // Both paths are compared in host form with their trailing slashes removed; a lone "/" is
    // kept.
    auto host = [&ctx](std::string_view path) {
        std::string h = ctx.services.files.ToHostPath(path);
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        return h;
    };
    const std::string cache = host(folder), inside = host(profile);
    if (cache.empty() || inside.empty()) return false;
    // With the cache at "/o/cache", the profile "/o/cache/p" counts as inside it but "/o/cache2"
    // does not, because the prefix test includes the "/"; an empty host path matches nothing.
    return inside == cache || cache == "/" || inside.starts_with(cache + "/");
}

/// The cache folder and "opcache" beside it, both without their trailing "\", as far as they
/// exist (Opera 9 and older have no opcache), leaving out a folder that holds the profile.
std::vector<std::string> CacheFolders(Session& ctx, const OperaProfileRun& run) {
    std::vector<std::string> folders;
    // The trailing backslash is removed first so that rfind finds the parent's separator:
    // "C:\O\cache4\" gives "C:\O\cache4", and beside it "C:\O\opcache".
    const std::string cache(WithoutTrailingBackslash(run.cache));
    if (cache.empty()) return folders;
    folders.push_back(cache);
    const std::size_t slash = cache.rfind('\\');
    if (slash != std::string::npos && slash + 1 < cache.size())
        folders.push_back(cache.substr(0, slash + 1) + "opcache");
    // Missing folders are dropped without a message; a folder that holds the profile is dropped
    // with an error-log line.
    std::erase_if(folders, [&](const std::string& folder) {
        if (!FolderExists(ctx, folder)) return true;
        if (!HoldsProfile(ctx, folder, run.folder)) return false;
        WriteErrorLogFile(ctx,
                          "Fehler bei Clear_Opera - Cache-Ordner enthält das Profile, "
                          "nicht geleert: " +
                              folder);
        return true;
    });
    return folders;
}

double ClearCookies(Session& ctx, const OperaProfileRun& run) {
    const std::string file = run.File("cookies4.dat");
    Begin(ctx, run, OperaAction::Cookies);
    const double sizeBefore = FileSize(ctx, file);
    // The cookies are counted before the file is deleted; the size taken after it is deleted shows
    // what was freed.
    const double count = CountOperaCookies(ctx, file);
    KillExistingFile(ctx, file);
    SayNoDetails(ctx, count);
    return Finish(ctx, OperaAction::Cookies, count, sizeBefore, FileSize(ctx, file));
}

double ClearCache(Session& ctx, const OperaProfileRun& run) {
    const std::vector<std::string> folders = CacheFolders(ctx, run);
    // The preview counts the deletable files without touching them, adds no action start to the
    // report and writes no result line.
    if (ctx.run.preview) {
        BeginPreview(ctx, run, OperaAction::Cache);
        double count = 0;
        for (const std::string& folder : folders) count += CountDeletableFiles(ctx, folder);
        // A cache holds too many files to list them one by one.
        SayNoDetails(ctx, count);
        ShowPreviewCount(ctx, count);
        return count;
    }
    Begin(ctx, run, OperaAction::Cache);
    auto size = [&] {
        double bytes = 0;
        for (const std::string& folder : folders) bytes += TreeSize(ctx, folder);
        return bytes;
    };
    auto empty = [&] {
        double deleted = 0;
        for (const std::string& folder : folders)
            deleted += DeleteFiles(
                ctx, {.folder = folder, .withSubfolders = true, .deleteEmptySubfolders = true});
        return deleted;
    };
    // The sizes cover all cache folders together, taken before the first pass and after the
    // second.
    const double sizeBefore = size();
    // What the first pass could not delete may have been let go of by the second.
    const double count = empty() + empty();
    return Finish(ctx, OperaAction::Cache, count, sizeBefore, size());
}

double ClearHistory(Session& ctx, const OperaProfileRun& run) {
    Begin(ctx, run, OperaAction::History);
    // This size is that of the whole profile tree, not of the deleted files alone.
    const double sizeBefore = TreeSize(ctx, run.folder);
    // Opera 7 and 8 wrote three lines per visited page, Opera 9 and later four.
    const double count = CountLines(ctx, run.File("global.dat")) / 3 +
                         CountLines(ctx, run.File("global_history.dat")) / 4;
    // Worked example for the count above: 12 lines in global.dat and 8 in global_history.dat give
    // 4 + 2 = 6.
    for (std::string_view name : kHistoryFiles) KillExistingFile(ctx, run.File(name));
    SayNoDetails(ctx, count);
    return Finish(ctx, OperaAction::History, count, sizeBefore, TreeSize(ctx, run.folder));
}

double ClearTypedUrls(Session& ctx, const OperaProfileRun& run) {
    Begin(ctx, run, OperaAction::TypedUrls);
    double sizeBefore = TreeSize(ctx, run.folder);
    // The first line of opera.dir is its header.
    const double lines = CountLines(ctx, run.File("opera.dir"));
    // An opera.dir that holds only its header, or does not exist, gives 0 entries.
    double count = lines > 0 ? lines - 1 : 0;
    KillExistingFile(ctx, run.File("opera.dir"));
    const std::string xml = run.File("typed_history.xml");
    // typed_history.xml is counted and deleted only when it exists.
    if (FileExists(ctx, xml)) {
        count += CountTypedHistory(ctx, xml);
        KillExistingFile(ctx, xml);
    }
    SayNoDetails(ctx, count);
    double sizeAfter = TreeSize(ctx, run.folder);
    // When nothing was counted, both sizes are set to 0, so the result line shows no freed bytes
    // for an action that removed nothing.
    if (count == 0) sizeBefore = sizeAfter = 0;
    return Finish(ctx, OperaAction::TypedUrls, count, sizeBefore, sizeAfter);
}

double ClearDownloads(Session& ctx, const OperaProfileRun& run) {
    Begin(ctx, run, OperaAction::Downloads);
    const double sizeBefore = TreeSize(ctx, run.folder);
    // The list is one file; the result line shows a dash for its count.
    const double count = KillExistingFile(ctx, run.File("download.dat")) ? 1 : 0;
    return Finish(ctx, OperaAction::Downloads, count, sizeBefore, TreeSize(ctx, run.folder));
}

}  // namespace

double RunOperaAction(Session& ctx, const OperaProfileRun& run, OperaAction action) {
    switch (action) {
        case OperaAction::Cookies:
            return ClearCookies(ctx, run);
        case OperaAction::Cache:
            return ClearCache(ctx, run);
        case OperaAction::History:
            return ClearHistory(ctx, run);
        case OperaAction::TypedUrls:
            return ClearTypedUrls(ctx, run);
        case OperaAction::Downloads:
            return ClearDownloads(ctx, run);
    }
    // Reached only for a value that is none of the five enumerators; it counts nothing.
    return 0;
}

}  // namespace kw
