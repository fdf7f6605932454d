/*
 * Empties the Internet Explorer cache folder and reports how many files went and how much space
 * was freed. Clear_IECache counts the cache files first; a preview stops there and shows only that
 * count. Otherwise the folder is deleted either before or after RunHandlers, depending on the
 * deletion method. RunHandlers drives the two disk-cleanup handlers through a fixed list of steps
 * that share one Handlers value. The files are then counted again, and the difference is reported
 * together with the folder size before and after.
 */
#include <functional>
#include <memory>

#include "cleaners/ActionFrame.h"
#include "cleaners/ie/IEBoxes.h"
#include "cleaners/ie/IECleaner.h"
#include "config/SpecialFolders.h"
#include "deletion/DeleteFiles.h"
#include "deletion/FolderSize.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

constexpr int kCsidlInternetCache = 0x20;

constexpr std::string_view kOfflineCleaner = "{8E6E6079-0CB7-11D2-8F10-0000F87ABD16}";
constexpr std::string_view kTemporaryCleaner = "{9B0EFD60-F7B0-11D0-BAEF-00C04FC308C9}";
constexpr std::string_view kVolumeCaches =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\";
constexpr std::string_view kOfflineKey = "Offline Pages Files";
constexpr std::string_view kTemporaryKey = "Internet Cache Files";

using Handler = std::unique_ptr<platform::VolumeCacheHandler>;

// The two handlers of one cache action; a missing one makes every step that calls it fail.
struct Handlers {
    // Both start null; Create fills them, and GetSpaceUsed writes the sizes that the Purge steps
    // later pass back.
    Handler offline, temp;
    std::uint64_t spaceOffline = 0, spaceTemp = 0;
};

// The error code is dropped; success means only that a handler object came back.
bool Create(Session& ctx, std::string_view clsid, Handler& handler) {
    platform::WinError error = platform::kErrorSuccess;
    handler = ctx.services.internet.CreateVolumeCleaner(clsid, error);
    return handler != nullptr;
}

bool Call(const Handler& handler,
          const std::function<platform::WinError(platform::VolumeCacheHandler&)>& call) {
    // A null handler fails without calling anything, so a handler that was never created fails
    // each later step that needs it.
    return handler && call(*handler) == platform::kErrorSuccess;
}

// A handler whose key cannot be opened stays uninitialised, which is no failure.
bool Initialize(Session& ctx, const Handler& handler, std::string_view keyName,
                const std::string& volume) {
    const std::string key = std::string(kVolumeCaches) + std::string(keyName);
    // The key is opened only to test that it exists; when it doesn't, the handler is skipped and
    // that counts as success.
    if (ctx.services.registry.OpenKey(platform::RegRoot::LocalMachine, key) !=
        platform::kErrorSuccess)
        return true;
    return Call(handler, [&](auto& h) { return h.Initialize(key, volume); });
}

// `InitializeVolumeCleaners`.
bool InitializeVolumeCleaners(Session& ctx, const Handlers& h) {
    // The volume is the first three characters of the cache folder: "C:\Users\x\Cache" gives
    // "C:\".
    const std::string volume = ctx.services.system.ShellFolder(kCsidlInternetCache).substr(0, 3);
    const bool offline = Initialize(ctx, h.offline, kOfflineKey, volume);
    // The offline result is taken in its own variable first, so the temporary handler is still
    // initialised when the offline one fails, which && would otherwise skip.
    return Initialize(ctx, h.temp, kTemporaryKey, volume) && offline;
}

// Each step of the emptying that fails leaves one line in the error log and the next runs.
void RunHandlers(Session& ctx) {
    Handlers h;
    // While the ieOffline option is set, the offline purge is skipped and counted as success.
    const bool purgeOffline = !ctx.cleaning.ieOffline;
    // Order matters: both handlers are created before initialisation, and each space is read
    // before its Purge, which takes that value.
    const std::pair<const char*, std::function<bool()>> steps[] = {
        {"CLSID_OffLineCleaner", [&] { return Create(ctx, kOfflineCleaner, h.offline); }},
        {"CLSID_TemporaryCleaner", [&] { return Create(ctx, kTemporaryCleaner, h.temp); }},
        {"InitalizeCleaner", [&] { return InitializeVolumeCleaners(ctx, h); }},
        {"GetSpaceTemp",
         [&] { return Call(h.temp, [&](auto& t) { return t.GetSpaceUsed(h.spaceTemp); }); }},
        {"GetSpaceOffline",
         [&] { return Call(h.offline, [&](auto& o) { return o.GetSpaceUsed(h.spaceOffline); }); }},
        {"PurgeTemp", [&] { return Call(h.temp, [&](auto& t) { return t.Purge(h.spaceTemp); }); }},
        {"PurgeOffline",
         [&] {
             return !purgeOffline ||
                    Call(h.offline, [&](auto& o) { return o.Purge(h.spaceOffline); });
         }},
        {"DeactivateOffline",
         [&] { return Call(h.offline, [](auto& o) { return o.Deactivate(); }); }},
        {"DeactivateTemp", [&] { return Call(h.temp, [](auto& t) { return t.Deactivate(); }); }},
        {"SetOffline",
         [&] {
             // Releasing the handlers always succeeds; it ends their use before RunHandlers
             // returns.
             h.offline.reset();
             return true;
         }},
        {"SetTemp",
         [&] {
             h.temp.reset();
             return true;
         }},
    };
    // A failed step does not stop the list, so one missing handler can leave several log lines.
    for (const auto& [name, step] : steps)
        if (!step()) WriteErrorLogFile(ctx, std::string("Error Clear IE Cache: ") + name);
}

void EmptyCache(Session& ctx, std::string cache, std::string_view logLine) {
    // Callers pass only a non-empty path, since back() needs at least one character.
    if (cache.back() != '\\') cache += '\\';
    for (int pass = 0; pass < 2; ++pass)
        DeleteFiles(ctx, {.folder = cache, .withSubfolders = true, .deleteEmptySubfolders = true});
    WriteErrorLogFile(ctx, logLine);
}

double CountCacheFiles(Session& ctx, const std::string& cache) {
    double count = 0;
    // With no cache folder the count is 0, and the difference below is 0 as well.
    if (!cache.empty()) CountFilesRecursive(ctx, cache, "index.dat", count);
    return count;
}

}  // namespace

void Clear_IECache(Session& ctx) {
    const std::string caption = ctx.language.Message(msg::kIECache);
    const std::string cache = GetSpecialFolder(ctx, "Cache");
    const double countBefore = CountCacheFiles(ctx, cache);
    if (ctx.run.preview) {
        BeginPreviewGroup(ctx, caption);
        if (countBefore > 0) ctx.preview.Add(ctx.language.Message(msg::kNoDetails));
        ShowPreviewCount(ctx, countBefore);
        return;
    }
    ReportActionStart(ctx, caption);
    // The size is taken before any deletion, so it can be set against the size after.
    double sizeBefore = cache.empty() ? 0 : GetFolderSize(ctx, cache, true);

    // The chosen method reaches the files before the handlers purge them; the plain method
    // lets the handlers go first and deletes what they left.
    const bool emptyFolder = !ctx.cleaning.ieOffline && !cache.empty();
    // With a method other than Normal the folder is emptied first; with Normal it is emptied only
    // after the handlers.
    if (emptyFolder && ctx.run.method != DeletionMethod::Normal)
        EmptyCache(ctx, cache, "Clear IE Cache with new System in Beta 10 - sicheres Löschen");
    RunHandlers(ctx);
    if (emptyFolder && ctx.run.method == DeletionMethod::Normal)
        EmptyCache(ctx, cache, "Clear IE Cache with old System in Beta 9 - normales Löschen");

    // Example: 120 files before and 5 after give 115 deleted.
    const double deleted = countBefore - CountCacheFiles(ctx, cache);
    double sizeAfter = cache.empty() ? 0 : GetFolderSize(ctx, cache, true);
    // When nothing was deleted both sizes are zeroed, so no freed space is reported.
    if (deleted == 0) sizeBefore = sizeAfter = 0;
    ReportFreedResult(ctx, {.pictureArray = kIEBoxes.pictureName,
                            .index = 2,
                            .caption = caption,
                            .count = deleted,
                            .kind = CountKind::Files,
                            .sizeBefore = sizeBefore,
                            .sizeAfter = sizeAfter});
}

}  // namespace kw
