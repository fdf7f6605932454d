/*
 * Deletes Internet Explorer cookies while sparing those on the IE keep list. Clear_IECookies reads
 * the keep list and a file filter, then empties the Cookies folder with that filter. Outside a
 * preview it makes two deletion passes and adds up both counts. ClearCookieEntries removes the
 * URL-cache cookie entries that are not kept. The result line reports the file count and the
 * folder size before and after.
 */
#include "cleaners/ActionFrame.h"
#include "cleaners/CookieKeepList.h"
#include "cleaners/UrlCacheCookies.h"
#include "cleaners/ie/IEBoxes.h"
#include "cleaners/ie/IECleaner.h"
#include "cleaners/ie/KeptCookies.h"
#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "config/StoredList.h"
#include "deletion/DeleteFiles.h"
#include "deletion/FolderSize.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "session/TellOnce.h"

namespace kw {
namespace {

double EmptyCookieFolder(Session& ctx, std::string folder, std::string_view filter) {
    // The caller checks that the folder is not empty, which back() needs; the return value is the
    // count from DeleteFiles.
    if (folder.back() != '\\') folder += '\\';
    return DeleteFiles(ctx, {.folder = folder,
                             .filter = filter,
                             .withSubfolders = true,
                             .deleteEmptySubfolders = true});
}

// The cookie entries that are not kept. They are not counted: a preview lists their files.
void ClearCookieEntries(Session& ctx, const std::vector<std::string>& kept) {
    // A preview removes no entries.
    if (ctx.run.preview) return;
    std::vector<std::string> names;
    for (const platform::UrlCacheEntry& entry : CookieEntries(ctx))
        if (!IsKept(kept, entry)) names.push_back(entry.sourceUrlName);
    // With nothing to remove, the URL cache is not called at all.
    if (names.empty()) return;
    platform::UrlCache& cache = ctx.services.internet.urlCache();
    // A non-zero error is handed to TellOnce along with the cache's own error text.
    if (const platform::WinError error = cache.DeleteEntries(names))
        TellOnce(ctx, "Clear_IECookies", static_cast<long>(error), "URL-Cache",
                 cache.LastErrorText());
}

}  // namespace

void Clear_IECookies(Session& ctx) {
    const std::string caption = ctx.language.Message(msg::kIECookies);
    const std::string cookies = GetSpecialFolder(ctx, "Cookies");
    BeginPreviewGroup(ctx, caption);
    ReportActionStart(ctx, caption);
    const double sizeBefore = cookies.empty() ? 0 : GetFolderSize(ctx, cookies, true);

    const std::vector<std::string> kept = ReadStoredList(ctx, kKeepListIE);
    // The info line is written only when the keep list is stored in the config, even if it holds
    // no entries.
    if (!GetConfig(ctx, kSection, kKeepListIE).empty())
        WriteErrorLogFile(
            ctx, "Info: " + std::to_string(kept.size()) + " Cookies(IE) beim Löschen auslassen");
    const std::string filter = GetKeptCookieFilter(ctx);

    double a = 0, b = 0;
    if (!cookies.empty()) {
        // Outside a preview the folder is emptied twice: b holds the first pass and a the second,
        // so 40 and 2 report 42. A preview makes only the a pass.
        if (!ctx.run.preview) b = EmptyCookieFolder(ctx, cookies, filter);
        a = EmptyCookieFolder(ctx, cookies, filter);
    }
    ClearCookieEntries(ctx, kept);

    const double sizeAfter = cookies.empty() ? 0 : GetFolderSize(ctx, cookies, true);
    ReportFreedResult(ctx, {.pictureArray = kIEBoxes.pictureName,
                            .index = 1,
                            .caption = caption,
                            .count = a + b,
                            .kind = CountKind::Cookies,
                            .sizeBefore = sizeBefore,
                            .sizeAfter = sizeAfter});
}

}  // namespace kw
