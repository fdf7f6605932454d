/*
 * Carries out the Chromium actions on one profile: cookies, history, typed entries, downloads and
 * form values are changed inside its databases, while cache and session data are removed as files.
 * Every action follows the same frame. Begin opens its preview group and run-log line, the work
 * runs, and Finish reports the count with sizes, then writes out the notes gathered in
 * run.databases. Database actions measure the files' sizes before and after their work; file
 * actions take both sizes from RunSteps. LockedDatabase finds the first locked database of a
 * profile, if any.
 */
#include "cleaners/chromium/ChromiumActions.h"

#include <algorithm>
#include <optional>

#include "cleaners/Steps.h"
#include "cleaners/chromium/ChromiumStatements.h"
#include "cleaners/chromium/ProfileFiles.h"
#include "config/StoredList.h"
#include "deletion/DeletionMethods.h"
#include "session/ActionReport.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"
#include "text/TextCodec.h"

namespace kw::chromium {
namespace {

// One row per action: the box it reports under, its caption message and the unit its count is
// reported in.
struct ActionInfo {
    Box box;
    int caption;  ///< the message of its caption in the run log
    CountKind kind;
};

constexpr ActionInfo kCookies{Box::Cookies, msg::kChromiumCookies, CountKind::Cookies};
constexpr ActionInfo kCache{Box::Cache, msg::kChromiumCache, CountKind::Files};
constexpr ActionInfo kHistory{Box::History, msg::kChromiumHistory, CountKind::Entries};
constexpr ActionInfo kTyped{Box::Typed, msg::kChromiumTyped, CountKind::Entries};
constexpr ActionInfo kDownloads{Box::Downloads, msg::kChromiumDownloads, CountKind::Entries};
constexpr ActionInfo kForms{Box::Forms, msg::kChromiumForms, CountKind::Entries};
constexpr ActionInfo kSessions{Box::Sessions, msg::kChromiumSessions, CountKind::Files};

// Emptied together with the history; each gets HasMetaTable as its layout test and
// EmptyTablesSteps as its steps.
constexpr std::string_view kHistoryOnlyFiles[] = {"Top Sites", "Shortcuts",
                                                  "Network Action Predictor"};
// Looked for below the profile folder and, when it differs, below the separate cache folder.
constexpr std::string_view kCacheFolders[] = {"Cache", "Code Cache", "GPUCache",
                                              "Service Worker\\CacheStorage",
                                              "Service Worker\\ScriptCache"};
// Today's builds keep the encrypted copies of the sessions beside the plain ones.
constexpr std::string_view kSessionFolders[] = {"Sessions", "Sessions_Encrypted"};
constexpr std::string_view kSessionFiles[] = {"Current Session", "Current Tabs", "Last Session",
                                              "Last Tabs"};
// Every database the actions change: a lock on any of them means the browser runs.
constexpr std::string_view kDatabases[] = {
    "Network\\Cookies",         "Cookies", "History", "Favicons", "Top Sites", "Shortcuts",
    "Network Action Predictor", "Web Data"};

bool Exists(Session& ctx, std::string_view path) {
    return ctx.services.files.Stat(path).has_value();
}

/// The bytes of the database files and their journals and logs.
double SizeOf(Session& ctx, const ProfileRun& run, std::initializer_list<std::string_view> names) {
    double size = 0;
    for (std::string_view name : names)
        for (const char* suffix : {"", "-journal", "-wal"}) {
            const auto entry = ctx.services.files.Stat(run.File(name) + suffix);
            if (entry && entry->kind == platform::EntryKind::File)
                size += static_cast<double>(entry->size);
        }
    return size;
}

void Begin(Session& ctx, const ProfileRun& run, const ActionInfo& action) {
    const std::string caption = ctx.language.Message(action.caption);
    // The preview group names the browser and profile; the run-log line carries only the caption.
    BeginPreviewGroup(ctx, caption + " - " + run.profile.browser + " " + run.profile.name);
    ReportActionStart(ctx, caption);
}

void Finish(Session& ctx, ProfileRun& run, const ActionInfo& action, double count,
            double sizeBefore, double sizeAfter) {
    const std::string caption = ctx.language.Message(action.caption);
    ReportActionResult(ctx, {.pictureArray = run.pictureArray,
                             .index = action.box,
                             .caption = caption,
                             .count = count,
                             .kind = action.kind,
                             .sizeBefore = sizeBefore,
                             .sizeAfter = sizeAfter});
    ShowPreviewCount(ctx, count);
    // Notes gathered during the action go to the report after its result. They are then cleared,
    // so the next action starts without them.
    for (const std::string& note : run.databases.notes) ctx.report.AppendLine(note);
    run.databases.notes.clear();
}

/// The protocol of an action on databases of the profile.
template <typename Work>
double DatabaseAction(Session& ctx, ProfileRun& run, const ActionInfo& action,
                      std::initializer_list<std::string_view> files, Work work) {
    Begin(ctx, run, action);
    const double before = SizeOf(ctx, run, files);
    const double count = static_cast<double>(work());
    const double after = SizeOf(ctx, run, files);
    // The file steps add what they free themselves; the databases' change is measured here.
    if (!ctx.run.preview && before > after) ctx.run.bytesTotal += before - after;
    Finish(ctx, run, action, count, before, after);
    return count;
}

/// Runs the steps on a database of the profile where it exists.
template <typename MakeSteps>
long long Change(Session& ctx, ProfileRun& run, std::string_view name,
                 bool (*known)(const DatabaseContent&), MakeSteps makeSteps) {
    const std::string path = run.File(name);
    // A missing database counts 0 and is never opened.
    if (!Exists(ctx, path)) return 0;
    return ChangeDatabase(ctx, run.databases, path, known, makeSteps);
}

/// A folder the action may empty: told when a link or a file stands in its place.
bool IsFolderToEmpty(Session& ctx, ProfileRun& run, const std::string& path) {
    const auto entry = ctx.services.files.Stat(path);
    if (!entry) return false;
    if (entry->kind == platform::EntryKind::Directory) return true;
    // Anything else that exists is left alone with a note: the link message for a link, and the
    // file message for any other kind.
    TellBadInput(ctx, run.databases.notes, path,
                 entry->kind == platform::EntryKind::Symlink ? msg::kChromiumWhyLink
                                                             : msg::kChromiumWhyFile);
    return false;
}

/// Every file below the folder goes; the folders themselves stay, as the browser made them.
Step EmptyFolderStep(const std::string& folder) {
    return FilesStep{.folder = BuildPath(folder, ""), .deleteEmptySubfolders = false};
}

double RunFileSteps(Session& ctx, ProfileRun& run, const ActionInfo& action,
                    const std::vector<Step>& steps) {
    Begin(ctx, run, action);
    // Unlike DatabaseAction, nothing is measured here; the outcome carries the count and both
    // sizes.
    const StepsOutcome outcome = RunSteps(ctx, steps);
    Finish(ctx, run, action, outcome.count, outcome.sizeBefore, outcome.sizeAfter);
    return outcome.count;
}

/// The pages whose favicons stay: the bookmarks and the pages left in the history.
/// std::nullopt when the bookmarks or the history cannot be read (then every favicon stays).
std::optional<std::vector<std::string>> KeptPages(Session& ctx, ProfileRun& run) {
    std::vector<std::string> pages;
    const std::string bookmarks = run.File("Bookmarks");
    // Without a Bookmarks entry, only the history's pages stay.
    if (Exists(ctx, bookmarks)) {
        platform::WinError error = 0;
        // A Bookmarks entry that fails FileExists, cannot be read or yields no URLs ends the
        // lookup with nothing and an error-log line.
        const auto text = FileExists(ctx, bookmarks) ? ctx.services.files.ReadFile(bookmarks, error)
                                                     : std::nullopt;
        auto urls = text ? BookmarkUrls(*text) : std::nullopt;
        if (!urls) {
            WriteErrorLogFile(ctx, "Fehler (Chromium): " + bookmarks +
                                       " nicht lesbar, alle Favicons bleiben erhalten");
            return std::nullopt;
        }
        pages = std::move(*urls);
    }
    // A history that could not be read keeps its pages, and so their favicons.
    const std::string history = run.File("History");
    if (!Exists(ctx, history)) return pages;
    // An unfit History file also yields nothing, so all favicons stay.
    if (UnfitDatabaseFile(ctx, history)) return std::nullopt;
    std::shared_ptr<SqliteDatabase> db = run.databases.Open(history);
    const bool known = IsKnownHistory(DatabaseContent::Read(*db));
    std::vector<std::string> left =
        known ? SQLite3Texts(*db, "SELECT url FROM urls;") : std::vector<std::string>();
    const bool read = known && !db->Failed();
    // Recover runs on every path that opened the history, before the result is judged.
    db->Recover();
    if (!read) return std::nullopt;
    // Bookmark URLs come first, then history URLs; duplicates are not removed.
    pages.insert(pages.end(), left.begin(), left.end());
    return pages;
}

}  // namespace

bool Flags::Any() const {
    // True when at least one action is chosen; false when all are off.
    return std::any_of(chosen.begin(), chosen.end(), [](bool on) { return on; });
}

Flags Flags::All() {
    Flags flags;
    flags.chosen.fill(true);
    return flags;
}

std::string ProfileRun::File(std::string_view name) const {
    return BuildPath(profile.folder, name);
}

CookieKeepRules ReadChromiumKeepList(Session& ctx) {
    return CookieKeepRules(ReadStoredList(ctx, kKeepListChromium));
}

double ClearCookies(Session& ctx, ProfileRun& run) {
    // The sizes cover both places a cookie database may lie.
    return DatabaseAction(ctx, run, kCookies, {"Network\\Cookies", "Cookies"}, [&] {
        long long count = 0;
        for (std::string_view name : kCookieFiles) {
            const std::string path = run.File(name);
            // Only files that exist and open are handled; a file of unknown layout gets
            // RejectLayout and is skipped unchanged.
            if (!Exists(ctx, path)) continue;
            DatabaseChange change(ctx, run.databases, path);
            if (!change.Open()) continue;
            if (!IsKnownCookies(change.schema())) {
                change.RejectLayout();
                continue;
            }
            // Named as in the keep list: host and cookie name (the values are encrypted).
            std::vector<std::string> listed;
            // The names are read before Run, so they name the rows the steps act on; this happens
            // only in a preview.
            if (ctx.run.preview) {
                const SqlStep list = CookieListStep(run.keep);
                listed = SQLite3Texts(change.db(), list.sql, list.params);
            }
            const long long deleted = change.Run(CookieSteps(run.keep));
            // A failed commit drops both this file's count and its preview names.
            if (!change.Commit()) continue;
            count += deleted;
            for (const std::string& cookie : listed) ShowPreview(ctx, cookie);
        }
        return count;
    });
}

double ClearCache(Session& ctx, ProfileRun& run) {
    std::vector<std::string> roots = {run.profile.folder};
    // The cache folder is added only when it is set and differs from the profile folder, so no
    // folder is emptied twice.
    if (!run.profile.cacheFolder.empty() &&
        !EqualsIgnoreCase(run.profile.cacheFolder, run.profile.folder))
        roots.push_back(run.profile.cacheFolder);
    std::vector<Step> steps;
    for (const std::string& root : roots)
        for (std::string_view name : kCacheFolders) {
            const std::string folder = BuildPath(root, name);
            // Missing folders are left out silently; a link or file in their place is noted and
            // left alone.
            if (IsFolderToEmpty(ctx, run, folder)) steps.push_back(EmptyFolderStep(folder));
        }
    return RunFileSteps(ctx, run, kCache, steps);
}

double ClearHistory(Session& ctx, ProfileRun& run) {
    // The choice of the typed box is passed to HistorySteps as leaveTyped.
    const bool leaveTyped = run.flags[Box::Typed];
    return DatabaseAction(
        ctx, run, kHistory,
        {"History", "Favicons", "Top Sites", "Shortcuts", "Network Action Predictor",
         "Visited Links"},
        [&] {
            const long long pages =
                Change(ctx, run, "History", IsKnownHistory,
                       [&](const DatabaseContent& s) { return HistorySteps(s, leaveTyped); });
            // Favicons is changed only when the kept pages could be read; otherwise the file is
            // not touched.
            if (Exists(ctx, run.File("Favicons")))
                if (const auto kept = KeptPages(ctx, run))
                    Change(ctx, run, "Favicons", HasMetaTable,
                           [&](const DatabaseContent& s) { return FaviconSteps(s, *kept); });
            for (std::string_view name : kHistoryOnlyFiles)
                Change(ctx, run, name, HasMetaTable, EmptyTablesSteps);
            // The older builds kept the visited links in a file of their own.
            const std::string visitedLinks = run.File("Visited Links");
            if (Exists(ctx, visitedLinks)) {
                // Visited Links goes whole. It is deleted unless it is unfit for a reason other
                // than being empty, so an empty file is deleted too.
                if (const auto why = UnfitDatabaseFile(ctx, visitedLinks);
                    why && *why != msg::kChromiumWhyEmpty)
                    TellBadInput(ctx, run.databases.notes, visitedLinks, *why);
                else
                    KillExistingFile(ctx, visitedLinks);
            }
            // The pages are counted, not named.
            if (pages > 0) ShowPreview(ctx, ctx.language.Message(msg::kNoDetails));
            return pages;
        });
}

double ClearTyped(Session& ctx, ProfileRun& run) {
    return DatabaseAction(ctx, run, kTyped, {"History", "Shortcuts"}, [&] {
        // Only the history's count is returned; the Shortcuts change is not counted.
        const long long pages = Change(ctx, run, "History", IsKnownHistory, TypedSteps);
        Change(ctx, run, "Shortcuts", HasMetaTable, EmptyTablesSteps);
        if (pages > 0) ShowPreview(ctx, ctx.language.Message(msg::kNoDetails));
        return pages;
    });
}

double ClearDownloads(Session& ctx, ProfileRun& run) {
    return DatabaseAction(ctx, run, kDownloads, {"History"}, [&] {
        const long long downloads = Change(ctx, run, "History", IsKnownHistory, DownloadSteps);
        if (downloads > 0) ShowPreview(ctx, ctx.language.Message(msg::kNoDetails));
        return downloads;
    });
}

double ClearForms(Session& ctx, ProfileRun& run) {
    return DatabaseAction(ctx, run, kForms, {"Web Data"}, [&] {
        // Counts the form values removed from Web Data; its only layout test is that it has a meta
        // table.
        const long long values = Change(ctx, run, "Web Data", HasMetaTable, FormSteps);
        if (values > 0) ShowPreview(ctx, ctx.language.Message(msg::kNoDetails));
        return values;
    });
}

double ClearSessions(Session& ctx, ProfileRun& run) {
    std::vector<Step> steps;
    // The session folders are emptied and the four session files in the profile folder deleted one
    // by one; a folder or link in a file's place is noted and left alone.
    for (std::string_view name : kSessionFolders) {
        const std::string folder = run.File(name);
        if (IsFolderToEmpty(ctx, run, folder)) steps.push_back(EmptyFolderStep(folder));
    }
    for (std::string_view name : kSessionFiles) {
        const std::string path = run.File(name);
        const auto entry = ctx.services.files.Stat(path);
        if (!entry) continue;
        if (entry->kind == platform::EntryKind::File)
            steps.push_back(FileStep{.path = path});
        else
            TellBadInput(ctx, run.databases.notes, path,
                         entry->kind == platform::EntryKind::Symlink ? msg::kChromiumWhyLink
                                                                     : msg::kChromiumWhyFolder);
    }
    return RunFileSteps(ctx, run, kSessions, steps);
}

std::string LockedDatabase(Session& ctx, const ChromiumProfile& profile) {
    // Returns the first existing, locked database in table order, or an empty path when none is
    // locked.
    for (std::string_view name : kDatabases) {
        const std::string path = BuildPath(profile.folder, name);
        if (Exists(ctx, path) && DatabaseLocked(ctx, path)) return path;
    }
    return "";
}

}  // namespace kw::chromium
