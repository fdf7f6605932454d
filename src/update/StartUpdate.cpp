#include "update/StartUpdate.h"

#include "deletion/ErrorLog.h"
#include "run/Context.h"
#include "update/Signature.h"
#include "update/UpdateAddresses.h"

namespace kw {
namespace {

constexpr const char* kTitle = " Online-Update";

void Tell(Context& ctx, const std::string& text) {
    WriteErrorLogFile(ctx, text);
    ctx.services.ui.ShowMessage(text, kTitle, MessageKind::Exclamation);
}

void Remove(Context& ctx, const std::string& file) {
    (void)ctx.services.files.DeleteFile(file);
    (void)ctx.services.files.DeleteFile(file + std::string(kSignatureSuffix));
}

void RefuseUnsigned(Context& ctx, const std::string& file) {
    Remove(ctx, file);
    Tell(ctx,
         "Das Update \"" + file + "\" ist nicht vom Hersteller signiert und wird nicht gestartet.");
}

void InstallPlugInFile(Context& ctx, const std::string& file) {
    platform::WinError error = platform::kErrorSuccess;
    const std::optional<std::string> contents = ctx.services.files.ReadFile(file, error);
    if (!contents || !IsSignedBy(ctx, file, *contents)) {
        RefuseUnsigned(ctx, file);
        return;
    }
    const std::string target = PlugInFilePath(ctx);
    error = ctx.services.files.WriteFileAtomic(target, *contents);
    if (error != platform::kErrorSuccess) {
        Tell(ctx, "Die PlugIn-Datei \"" + target + "\" konnte nicht ersetzt werden (Fehler " +
                      std::to_string(error) + ").");
        return;
    }
    Remove(ctx, file);
}

void OpenProgramSetup(Context& ctx, const std::string& file) {
    if (!IsSignedDownload(ctx, file)) {
        RefuseUnsigned(ctx, file);
        return;
    }
    // The desktop's opener takes one file; the setup's parameters are for the Windows setup.
    if (!ctx.opener || !ctx.opener->Open(ctx.services.files.ToHostPath(file)))
        Tell(ctx, "Das Update \"" + file + "\" konnte nicht gestartet werden.");
}

}  // namespace

void StartDownloadedUpdate(Context& ctx) {
    const std::string file = ctx.start.updateFile;
    if (file.find(kPlugInSetupName) != std::string::npos)
        InstallPlugInFile(ctx, file);
    else
        OpenProgramSetup(ctx, file);
}

}  // namespace kw
