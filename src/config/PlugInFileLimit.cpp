/*
 * Checks plug-in file sizes against the limit RegValueGetPlugInFileLimit gives, and maps a file
 * only when it fits. A refusal is logged once per run.
 */
#include "config/PlugInFileLimit.h"

#include "config/ConfigKeys.h"
#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {

std::string PlugInFileTooLargeText(Session& ctx, std::string_view path) {
    // The limit shows in whole MB, rounded down: 10,485,760 bytes shows as 10.
    return std::string(path) + " ist größer als " +
           std::to_string(RegValueGetPlugInFileLimit(ctx) / (1024 * 1024)) +
           " MB (Einstellung MaxPlugInFileMB)";
}

bool IsTooLargeForPlugInFile(Session& ctx, std::uint64_t size) {
    // A file of exactly the limit is allowed.
    return size > RegValueGetPlugInFileLimit(ctx);
}

std::unique_ptr<platform::MappedFile> MapPlugInFile(Session& ctx, std::string_view path) {
    platform::WinError error = platform::kErrorSuccess;
    std::unique_ptr<platform::MappedFile> file = ctx.services.files.MapFile(path, error);
    // A file that could not be mapped comes back null as it is, with no log line.
    if (!file || !IsTooLargeForPlugInFile(ctx, file->Contents().size())) return file;
    const std::string text =
        "Fehler bei PlugIn-Datei: " + PlugInFileTooLargeText(ctx, path) + " und wird nicht gelesen";
    // `told` holds texts already logged, so a file refused twice in a run is logged once; the
    // mapping is released as `file` goes out of scope.
    if (ctx.run.told.insert(text).second) WriteErrorLogFile(ctx, text);
    return nullptr;
}

}  // namespace kw
