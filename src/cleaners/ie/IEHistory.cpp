/*
 * Clears Internet Explorer history: the History folder, the URL history object, the .dat files of
 * the recovery folder Last Active, and the index.dat of the download history. Clear_IEVerlauf
 * works out these three folders from special folders; any that are unknown become "" and are
 * skipped. Outside a preview the History folder is emptied first, then the URL history is counted,
 * cleared and counted again. A preview counts the URL history and the two file sets and shows
 * their sum.
 */
#include "cleaners/ActionFrame.h"
#include "cleaners/ie/IEBoxes.h"
#include "cleaners/ie/IECleaner.h"
#include "config/SpecialFolders.h"
#include "deletion/DeleteFiles.h"
#include "deletion/FolderSize.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "session/TellOnce.h"

namespace kw {
namespace {

constexpr std::string_view kLastActive = "\\Microsoft\\Internet Explorer\\Recovery\\Last Active";
constexpr std::string_view kDownloadHistory = "Microsoft\\Windows\\IEDownloadHistory";

// `CountUrlHistory`: 0 when the URL history object cannot be created.
double CountUrlHistory(Session& ctx) {
    platform::WinError error = platform::kErrorSuccess;
    const auto history = ctx.services.internet.CreateUrlHistory(error);
    // A handler that cannot be created counts as 0, so the before and after counts stay
    // comparable.
    return history ? static_cast<double>(history->Count()) : 0;
}

// `ClearUrlHistory`: false when the URL history object cannot be created.
bool ClearUrlHistory(Session& ctx) {
    platform::WinError error = platform::kErrorSuccess;
    const auto history = ctx.services.internet.CreateUrlHistory(error);
    if (!history) return false;
    // A failure to clear is reported through TellOnce but still returns true; false means only
    // that no object was created.
    if (const platform::WinError error = history->Clear())
        TellOnce(ctx, "ClearUrlHistory", static_cast<long>(error), "URL-Verlauf",
                 history->LastErrorText());
    return true;
}

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

// The files named by `filter` in a folder of the history; emptied subfolders stay.
double DeleteHistoryFiles(Session& ctx, const std::string& folder, std::string_view filter) {
    // An unknown folder gives 0 without calling DeleteFiles.
    if (folder.empty()) return 0;
    return DeleteFiles(ctx,
                       {.folder = WithBackslash(folder), .filter = filter, .withSubfolders = true});
}

double HistorySize(Session& ctx, const std::string& history, const std::string& lastActive) {
    double size = 0;
    // Only Last Active and History are measured; the download history folder is not part of the
    // size.
    for (const std::string* folder : {&lastActive, &history})
        if (!folder->empty()) size += GetFolderSize(ctx, *folder, true);
    return size;
}

}  // namespace

void Clear_IEVerlauf(Session& ctx) {
    const std::string caption = ctx.language.Message(msg::kIEHistory);
    const std::string history = GetSpecialFolder(ctx, "History");
    const std::string localAppData = GetSpecialFolder(ctx, "LocalAppData");
    // kLastActive starts with a backslash, so it is joined to LocalAppData directly: "C:\L" gives
    // "C:\L\Microsoft\...\Last Active".
    const std::string lastActive =
        localAppData.empty() ? "" : localAppData + std::string(kLastActive);
    const std::string appData = GetSpecialFolder(ctx, "AppData");
    const std::string downloads = appData.empty() ? "" : BuildPath(appData, kDownloadHistory);

    double sizeBefore = HistorySize(ctx, history, lastActive);
    // The start line is written only when the History folder is known; the folder is emptied in
    // two passes and its count is not used.
    if (!ctx.run.preview && !history.empty()) {
        ReportActionStart(ctx, caption);
        const std::string folder = WithBackslash(history);
        for (int pass = 0; pass < 2; ++pass)
            DeleteFiles(ctx,
                        {.folder = folder, .withSubfolders = true, .deleteEmptySubfolders = true});
    }
    const double n = CountUrlHistory(ctx);
    if (ctx.run.preview) {
        BeginPreviewGroup(ctx, caption);
        if (n > 0) ctx.preview.Add(ctx.language.Message(msg::kNoDetails));
        const double e = DeleteHistoryFiles(ctx, lastActive, "*.dat");
        const double g = DeleteHistoryFiles(ctx, downloads, "index.dat");
        ShowPreviewCount(ctx, n + e + g);
        return;
    }
    ClearUrlHistory(ctx);
    const double nAfter = CountUrlHistory(ctx);
    const double f = DeleteHistoryFiles(ctx, lastActive, "*.dat");
    const double g = DeleteHistoryFiles(ctx, downloads, "index.dat");
    double sizeAfter = HistorySize(ctx, history, lastActive);
    // The URL history counts as what its count dropped: n=300, nAfter=0, f=4 and g=1 give 305.
    const double count = f + g + (n - nAfter);
    // With no count both sizes are zeroed, so no freed space is reported.
    if (count == 0) sizeBefore = sizeAfter = 0;
    ReportFreedResult(ctx, {.pictureArray = kIEBoxes.pictureName,
                            .index = 3,
                            .caption = caption,
                            .count = count,
                            .kind = CountKind::Entries,
                            .sizeBefore = sizeBefore,
                            .sizeAfter = sizeAfter});
}

}  // namespace kw
