/*
 * Schedules the index.dat files of the cookies, cache and history folders to be emptied at the
 * next start. Clear_IndexDat takes each file only when its action is selected, and leaves out the
 * cookies file while the IE keep list has entries. Clear_Index_dat checks that the file exists,
 * then chooses a Wininit.ini [Rename] "NUL=" line on Win9x or a PendingFileRenameOperations entry
 * elsewhere. A file that is already scheduled is not scheduled again and does not count. A preview
 * does every check but writes nothing.
 */
#include "cleaners/CookieKeepList.h"
#include "cleaners/ie/IEBoxes.h"
#include "cleaners/ie/IECleaner.h"
#include "cleaners/ie/PendingFileRenames.h"
#include "config/IniFile.h"
#include "config/SpecialFolders.h"
#include "config/StoredList.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "session/UserNumbers.h"

namespace kw {
namespace {

constexpr std::size_t kSectionBufferFull = 32765;
constexpr std::string_view kPreparingFailed = "Fehler beim Vorbereiten zum Löschen der 'index.dat'";

// The three files, each taken when the run takes its action.
struct IndexDatFile {
    int action;
    const char* folder;
    const char* name;
};
constexpr IndexDatFile kFiles[] = {
    {1, "Cookies", "index.dat"},
    {2, "Cache", "Content.IE5\\index.dat"},
    {3, "History", "History.IE5\\index.dat"},
};

std::string Caption(Session& ctx) {
    return ctx.language.Message(FindRow(kIEBoxes, 6)->captionMessage);
}

std::string KiloBytes(Session& ctx, double size) { return FormatPlainNumber(ctx, size / 1024); }

// `Clear_Index_dat_Win9`: a "NUL=" line in the [Rename] section of Wininit.ini.
bool Clear_Index_dat_Win9(Session& ctx, const std::string& path) {
    const std::string wininit = BuildPath(GetWindowsDir(ctx), "Wininit.ini");
    const std::vector<std::string> lines = ReadIniSection(ctx, wininit, "Rename");
    std::size_t length = 0;
    for (const std::string& line : lines) length += line.size() + 1;
    // Each line counts with one extra character: lines "NUL=a" and "x=y" make 10. At
    // kSectionBufferFull or more, nothing is added.
    if (length >= kSectionBufferFull) return false;
    for (const std::string& line : lines)
        if (line.find("NUL=" + path) != std::string::npos) return false;
    // A preview stops here as a success without writing; INIAddValue returns 0 on success.
    if (ctx.run.preview || INIAddValue(ctx, wininit, "Rename", "NUL", path) == 0) return true;
    ctx.services.ui.ShowMessage(kPreparingFailed, " Kehrwisch", MessageKind::Information);
    return false;
}

// `Clear_Index_dat_WinNT`: the delayed deletion, an entry of PendingFileRenameOperations.
bool Clear_Index_dat_WinNT(Session& ctx, const std::string& path, double size) {
    platform::Registry& registry = ctx.services.registry;
    platform::RegData data;
    std::vector<std::string> pending;
    // When the value cannot be read, the list starts empty and the new entry becomes its only one.
    if (registry.QueryValue(platform::RegRoot::LocalMachine, kSessionManager, kPendingFileRenames,
                            data) == platform::kErrorSuccess)
        pending = PendingFileRenameStrings(data);
    for (const std::string& entry : pending) {
        // Any entry that contains the path as a substring counts as already scheduled.
        if (entry.find(path) == std::string::npos) continue;
        WriteErrorLogFile(ctx, "Info - index.dat bereits eingetragen: " + path + " (" +
                                   KiloBytes(ctx, size) + "KB)");
        return false;
    }
    if (ctx.run.preview) return true;
    bool created = false;
    // The key is created or opened first, and the value is written only when that worked;
    // WithPendingDeletion adds the path to the entries that were read.
    platform::WinError error =
        registry.CreateKey(platform::RegRoot::LocalMachine, kSessionManager, created);
    if (!error)
        error =
            registry.SetValue(platform::RegRoot::LocalMachine, kSessionManager, kPendingFileRenames,
                              WithPendingDeletion(std::move(pending), path));
    if (!error) return true;
    ctx.services.ui.ShowMessage(std::string(kPreparingFailed) +
                                    "\r\nEvtl. besitzen Sie keine Administrator-Rechte.\r\nDiese "
                                    "sind für diesen Vorgang unbedingt erforderlich !",
                                " Kehrwisch", MessageKind::Information);
    const std::string why = registry.LastErrorText();
    // Without an error text a generic line is logged instead of the path.
    WriteErrorLogFile(ctx, why.empty() ? "Info: Error bei GetError index.dat_NT"
                                       : "Error bei index.dat_NT: " + path + " - " + why);
    return false;
}

// `Clear_Index_dat`: true when the file is (in a preview: would be) scheduled.
bool Clear_Index_dat(Session& ctx, const std::string& path) {
    const std::optional<platform::FindData> file = ctx.services.files.Stat(path);
    // A missing path, or a directory of that name, is logged and not counted.
    if (!file || file->IsDirectory()) {
        WriteErrorLogFile(ctx, "Info ClearIndex_dat: index.dat nicht gefunden: " + path);
        return false;
    }
    // A preview uses size 0, so its log line shows the kilobyte count for 0; otherwise 32768 bytes
    // show as 32.
    const double size = ctx.run.preview ? 0 : static_cast<double>(file->size);
    // No short names on this host: the path goes as it is.
    const bool scheduled = GetWindowsVersionName(ctx) == "Win9x"
                               ? Clear_Index_dat_Win9(ctx, path)
                               : Clear_Index_dat_WinNT(ctx, path, size);
    if (!scheduled) return false;
    if (ctx.run.preview) ctx.preview.Add(path);
    WriteErrorLogFile(
        ctx, "Info: index.dat zum Leeren gesetzt: " + path + " (" + KiloBytes(ctx, size) + "KB)");
    return true;
}

}  // namespace

bool HasAdminRights(Session& ctx) {
    // On Win9x no registry write is needed, so the answer is always true there.
    return GetWindowsVersionName(ctx) == "Win9x" ||
           ctx.services.registry.CanWrite(platform::RegRoot::LocalMachine);
}

void Clear_IndexDat(Session& ctx, const Selection& selection) {
    const bool cookiesKept = !ReadStoredList(ctx, kKeepListIE).empty();
    const std::string caption = Caption(ctx);
    double tried = 0, scheduled = 0;
    for (const IndexDatFile& file : kFiles) {
        // The cookies file is skipped whenever the stored keep list has any entry.
        if (!selection.Has(file.action) || (file.action == 1 && cookiesKept)) continue;
        const std::string folder = GetSpecialFolder(ctx, file.folder);
        if (folder.empty()) continue;
        BeginPreviewGroup(ctx, caption);
        // The start line is written only when the cookies file is taken; the preview group is
        // begun for every file taken.
        if (file.action == 1) ReportActionStart(ctx, caption);
        ++tried;
        if (Clear_Index_dat(ctx, BuildPath(folder, file.name))) ++scheduled;
    }
    // When no file was taken there is neither a result line nor a preview count.
    if (tried == 0) return;
    ReportActionResult(ctx, {.pictureArray = kIEBoxes.pictureName,
                             .index = 6,
                             .caption = caption,
                             .count = scheduled,
                             .kind = CountKind::Files});
    ShowPreviewCount(ctx, scheduled);
}

}  // namespace kw
