#include "update/StartUpdate.h"

#include "config/PlugInFileLimit.h"
#include "session/ErrorLog.h"
#include "session/Session.h"
#include "update/PlugInDownload.h"
#include "update/Signature.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateState.h"

namespace kw {
namespace {

constexpr const char* kTitle = " Online-Update";

void Tell(Session& ctx, const std::string& text) {
    WriteErrorLogFile(ctx, text);
    ctx.services.ui.ShowMessage(text, kTitle, MessageKind::Exclamation);
}

void Remove(Session& ctx, const std::string& file) {
    (void)ctx.services.files.DeleteFile(file);
    (void)ctx.services.files.DeleteFile(file + std::string(kSignatureSuffix));
}

void RefuseUnsigned(Session& ctx, const std::string& file) {
    Remove(ctx, file);
    Tell(ctx,
         "Das Update \"" + file + "\" ist nicht vom Hersteller signiert und wird nicht gestartet.");
}

void InstallPlugInFile(Session& ctx, const std::string& file) {
    platform::WinError error = platform::kErrorSuccess;
    const std::unique_ptr<platform::MappedFile> mapped = ctx.services.files.MapFile(file, error);
    // It lay in the temp folder: it may have grown since the download held it to the limit.
    if (mapped && IsTooLargeForPlugInFile(ctx, mapped->Contents().size())) {
        Remove(ctx, file);
        Tell(ctx, PlugInDownloadTooLargeText(ctx, file));
        return;
    }
    // A copy: the bytes verified are the bytes written, whatever happens to the file meanwhile.
    const std::string contents = mapped ? std::string(mapped->Contents()) : std::string();
    if (!mapped || !IsSignedBy(ctx, file, contents)) {
        RefuseUnsigned(ctx, file);
        return;
    }
    const std::string target = PlugInFilePath(ctx);
    error = ctx.services.files.WriteFileAtomic(target, contents);
    if (error != platform::kErrorSuccess) {
        Tell(ctx, "Die PlugIn-Datei \"" + target + "\" konnte nicht ersetzt werden (Fehler " +
                      std::to_string(error) + ").");
        return;
    }
    Remove(ctx, file);
}

void OpenProgramSetup(Session& ctx, platform::DesktopOpener* opener, const std::string& file) {
    if (!IsSignedDownload(ctx, file)) {
        RefuseUnsigned(ctx, file);
        return;
    }
    // The desktop's opener takes one file; the setup's parameters are for the Windows setup.
    if (!opener || !opener->Open(ctx.services.files.ToHostPath(file)))
        Tell(ctx, "Das Update \"" + file + "\" konnte nicht gestartet werden.");
}

}  // namespace

void StartDownloadedUpdate(Session& ctx, UpdateState& update) {
    if (!update.request.pending) return;
    update.request.pending = false;
    const std::string& file = update.request.file;
    if (IsPlugInDownload(file))
        InstallPlugInFile(ctx, file);
    else
        OpenProgramSetup(ctx, update.opener, file);
}

}  // namespace kw
