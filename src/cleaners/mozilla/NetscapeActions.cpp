/*
 * Implements the six actions the Netscape/Mozilla cleaner runs on one profile. Each action
 * announces itself, measures sizes, does its work through the file and SQLite procedures, reports
 * freed bytes and a count, and returns the count. RunAction wraps that order around a work lambda
 * for the actions whose size is that of a fixed list of profile files. Cache and URLs follow the
 * same steps by hand, because their size comes from a folder.
 */
#include "cleaners/mozilla/NetscapeActions.h"

#include "cleaners/ActionFrame.h"
#include "cleaners/Steps.h"
#include "cleaners/mozilla/NetscapeCache.h"
#include "deletion/DeleteFiles.h"
#include "deletion/DeletionMethods.h"
#include "deletion/FolderSize.h"
#include "session/ActionReport.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

// Binds an action to its flag, which doubles as the picture index, its caption message and the
// kind of its count.
struct ActionInfo {
    NetscapeFlags::Action flag;
    int message;
    CountKind kind;
};

constexpr ActionInfo kCookies{NetscapeFlags::Cookies, 208, CountKind::Cookies};
constexpr ActionInfo kCache{NetscapeFlags::Cache, msg::kNetscapeCache, CountKind::Files};
constexpr ActionInfo kHistory{NetscapeFlags::History, 211, CountKind::Entries};
constexpr ActionInfo kUrls{NetscapeFlags::Urls, 212, CountKind::Entries};
constexpr ActionInfo kDownloads{NetscapeFlags::Downloads, 213, CountKind::Entries};
constexpr ActionInfo kAutoComplete{NetscapeFlags::AutoComplete, 340, CountKind::Files};
// Today's Firefox keeps earlier states of the session beside sessionstore.jsonlz4.
constexpr std::string_view kSessionBackups = "sessionstore-backups";

/// The preview heading and the announce line of an action on this profile.
void BeginAction(Session& ctx, const NetscapeProfileRun& run, int message) {
    // The heading numbers profiles from 1, while run.index counts from 0.
    const std::string caption = ctx.language.Message(message);
    const std::string heading = caption + " - Profile " + std::to_string(run.index + 1);
    BeginPreviewGroup(ctx, heading);
    ReportActionStart(ctx, caption);
}

void FinishAction(Session& ctx, const ActionInfo& action, double count, double sizeBefore,
                  double sizeAfter) {
    ReportFreedResult(ctx, {.pictureArray = "netscape_pic",
                            .index = action.flag,
                            .caption = ctx.language.Message(action.message),
                            .count = count,
                            .kind = action.kind,
                            .sizeBefore = sizeBefore,
                            .sizeAfter = sizeAfter});
}

/// The bytes of the action's files, and of the whole tree of its folders.
double SizeOfFiles(Session& ctx, const NetscapeProfileRun& run,
                   std::initializer_list<std::string_view> names) {
    // A name that does not exist adds nothing, so files that a profile's generation lacks do not
    // break the sum.
    double size = 0;
    for (std::string_view name : names) {
        // Directories such as the session backups count with their whole tree.
        const auto info = ctx.services.files.Stat(run.File(name));
        if (!info) continue;
        size += info->IsDirectory() ? GetFolderSize(ctx, run.File(name), true)
                                    : static_cast<double>(info->size);
    }
    return size;
}

/// The protocol of an action whose size is that of its own files.
template <typename Work>
double RunAction(Session& ctx, NetscapeProfileRun& run, const ActionInfo& action,
                 std::initializer_list<std::string_view> files, Work work) {
    // The announcement comes first, so the size measurement and the work's reporting follow it.
    BeginAction(ctx, run, action.message);
    // Before and after are measured over the same list, so the difference is what the work freed
    // from those files.
    const double sizeBefore = SizeOfFiles(ctx, run, files);
    const double count = work();
    FinishAction(ctx, action, count, sizeBefore, SizeOfFiles(ctx, run, files));
    return count;
}

bool ProfileHas(Session& ctx, const NetscapeProfileRun& run, std::string_view name) {
    return FileExists(ctx, run.File(name));
}

/// Deletes an old single-purpose file; true when it existed and went (in a preview: listed).
bool KillOldFile(Session& ctx, const NetscapeProfileRun& run, std::string_view name) {
    // Returns true when the file existed and went; a missing file gives false, which the callers
    // count as 0.
    return KillExistingFile(ctx, run.File(name));
}

}  // namespace

double Clear_NNCookies(Session& ctx, NetscapeProfileRun& run) {
    return RunAction(ctx, run, kCookies, {"cookies.txt", "cookies.sqlite"}, [&] {
        WriteErrorLogFile(ctx, "Netscape-Pfad: " + run.folder);
        // The text file and the SQLite database are counted together; the text procedure counts a
        // missing file as 0.
        double count = GetCookieAnzahlNN(ctx, run, run.File("cookies.txt"));
        if (ProfileHas(ctx, run, "cookies.sqlite")) {
            WriteErrorLogFile(ctx, "cookies.sqlite exist: " + run.File("cookies.sqlite"));
            count += Clear_Cookies_FF3(ctx, run);
        }
        return count;
    });
}

double Clear_NNCache(Session& ctx, NetscapeProfileRun& run) {
    WriteErrorLogFile(ctx, "clear_NNCache - Netscapepfad: " + run.folder);
    // A copy is taken because GetNetscapeCachepfad may append a backslash to the profile it is
    // given.
    std::string profile = run.folder;
    std::string cache = GetNetscapeCachepfad(ctx, profile);
    WriteErrorLogFile(ctx, "clear_NNCache - GetNetscapeCachepfad: " + cache);

    BeginAction(ctx, run, kCache.message);
    // No cache folder gives a caption-only result and 0, with no picture or sizes.
    if (cache.empty()) {
        ReportActionResult(ctx, {.caption = ctx.language.Message(msg::kNoNetscapeCache),
                                 .kind = CountKind::CaptionOnly,
                                 .sizeBefore = 0});
        return 0;
    }
    // The files step is given a folder that ends in a backslash.
    if (cache.back() != '\\') cache += '\\';
    // The same step as a temp folder's: the preview lists every file the run deletes.
    const Step emptyCache = FilesStep{.folder = cache};
    // One step, passed as a span of length 1; its outcome supplies the count and both sizes.
    const StepsOutcome outcome = RunSteps(ctx, {&emptyCache, 1});
    ReportActionResult(ctx, {.pictureArray = "netscape_pic",
                             .index = kCache.flag,
                             .caption = ctx.language.Message(kCache.message),
                             .count = outcome.count,
                             .kind = kCache.kind,
                             .sizeBefore = outcome.sizeBefore,
                             .sizeAfter = outcome.sizeAfter});
    // The preview count follows the result line, using the same count.
    ShowPreviewCount(ctx, outcome.count);
    return outcome.count;
}

double Clear_NNVerlauf(Session& ctx, NetscapeProfileRun& run) {
    // The size list includes the SQLite write-ahead files, so changes that land in them count too.
    return RunAction(
        ctx, run, kHistory,
        {"history.dat", "netscape.hst", "sessionstore.js", "sessionstore.jsonlz4", kSessionBackups,
         "places.sqlite", "places.sqlite-wal", "favicons.sqlite", "favicons.sqlite-wal"},
        [&] {
            double count = 0;
            // Each old single-purpose file that goes counts as one entry, whatever its size.
            for (std::string_view name :
                 {"history.dat", "netscape.hst", "sessionstore.js", "sessionstore.jsonlz4"})
                count += KillOldFile(ctx, run, name) ? 1 : 0;
            // The backups folder counts as many entries as DeleteFiles reports, not as one.
            if (FolderExists(ctx, run.File(kSessionBackups)))
                count += DeleteFiles(ctx, {.folder = run.File(kSessionBackups)});
            if (ProfileHas(ctx, run, "places.sqlite")) {
                const double visits = Clear_Chronik_FF3(ctx, run);
                // The visits are counted, not named.
                if (visits > 0) ShowPreview(ctx, ctx.language.Message(msg::kNoDetails));
                count += visits;
            }
            return count;
        });
}

double Clear_NNURLs(Session& ctx, NetscapeProfileRun& run) {
    BeginAction(ctx, run, kUrls.message);
    // Its edits spread over several text files and databases, so it measures the whole profile
    // tree before and after.
    const double sizeBefore = GetFolderSize(ctx, run.folder, true);
    // Missing text files count 0, so the sum holds whatever mix of files the profile's generation
    // has.
    double count =
        Delete_prefs_js(ctx, run.folder) + Delete_urls_prefs_js(ctx, run.File("prefs.js")) +
        Delete_urls_prefs_js(ctx, run.File("liprefs.js")) + Delete_localstore_rdf(ctx, run.folder);
    if (ProfileHas(ctx, run, "places.sqlite")) count += Clear_URLs_FF3(ctx, run);
    if (ProfileHas(ctx, run, "urlbarhistory.sqlite")) count += Clear_URLs_SM2(ctx, run);
    const double sizeAfter = GetFolderSize(ctx, run.folder, true);
    // The preview shows only a no-details line, because the removed entries are counted, not
    // named.
    if (count > 0) ShowPreview(ctx, ctx.language.Message(msg::kNoDetails));
    FinishAction(ctx, kUrls, count, sizeBefore, sizeAfter);
    return count;
}

double Clear_NNDownload(Session& ctx, NetscapeProfileRun& run) {
    return RunAction(ctx, run, kDownloads,
                     {"downloads.rdf", "downloads.sqlite", "places.sqlite", "places.sqlite-wal",
                      "favicons.sqlite", "favicons.sqlite-wal"},
                     [&] {
                         // Counting comes before the file is deleted; counting after would give 0.
                         double count = CountRdfDownloads(ctx, run.File("Downloads.rdf"));
                         KillOldFile(ctx, run, "downloads.rdf");
                         if (ProfileHas(ctx, run, "downloads.sqlite"))
                             count += Clear_Downloads_FF3(ctx, run);
                         if (ProfileHas(ctx, run, "places.sqlite"))
                             count += Clear_Downloads_Places(ctx, run);
                         return count;
                     });
}

double Clear_NNAutoComplete(Session& ctx, NetscapeProfileRun& run) {
    return RunAction(ctx, run, kAutoComplete, {"formhistory.dat", "formhistory.sqlite"}, [&] {
        double count = 0;
        const std::string dat = run.File("formhistory.dat");
        // The old form-history file counts as one entry when it existed and was deleted.
        if (FileExists(ctx, dat) && KillFile(ctx, dat)) count += 1;
        if (ProfileHas(ctx, run, "formhistory.sqlite")) count += Clear_AutoComplete_FF3(ctx, run);
        return count;
    });
}

}  // namespace kw
