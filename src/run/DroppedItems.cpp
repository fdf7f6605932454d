#include "run/DroppedItems.h"

#include "cleaners/Steps.h"
#include "config/ConfigStore.h"
#include "deletion/DeleteFiles.h"
#include "plugins/PlugInFileCommands.h"
#include "run/ClearingRun.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "session/ActionReport.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/RunLog.h"

namespace kw {
namespace {

bool IsWindowsPath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

/// Whether the path leads to the root of its drive, however it is spelt ("D:\.", "D:/x/..").
bool IsDriveRoot(Context& ctx, std::string_view path) {
    if (!IsWindowsPath(path)) return false;
    platform::FileSystem& files = ctx.services.files;
    const auto identity = files.IdentityOf(path);
    return identity && identity == files.IdentityOf(std::string(path.substr(0, 2)) + "\\");
}

// A drop empties a folder whole: never a protected folder, never a whole drive.
bool MayEmptyDroppedFolder(Context& ctx, const std::string& path) {
    if (!IsDriveRoot(ctx, path)) return PassesSystemFolderGuard(ctx, path, "*.*");
    WriteErrorLogFile(
        ctx, "Fehler bei DeleteFiles - System-Verzeichnis ohne Filter nicht erlaubt: " + path);
    return false;
}

/// Asks once before the first item; true when the items may be deleted.
bool MayDelete(Context& ctx) {
    if (ctx.start.dragAnswer == true || GetConfig(ctx, kSection, "DragMessage") == "0") return true;
    const Language& l = ctx.language;
    const std::string text = l.Message(msg::kReallyDeleteDropped), yes = l.Message(msg::kYes),
                      no = l.Message(msg::kNo), optOutCaption = l.Message(msg::kDontShowAgain);
    bool optOut = false;
    const Answer answer =
        ctx.services.ui.AskWithOptOut({text, " Kehrwisch", yes, no, optOutCaption}, optOut);
    ctx.start.dragAnswer = answer == Answer::Yes;
    if (answer == Answer::Yes && optOut) SetConfig(ctx, kSection, "DragMessage", "0");
    return answer == Answer::Yes;
}

// Handed on as a plug-in line, a file's name would be read as a filter of its folder: "#", "?",
// "*", "[...]", ">" or ":" in it, or merely another case of it, would take other files along.
// The dropped file alone goes, by its exact name.
double DeleteDroppedFile(Context& ctx, const std::string& path, double& freed) {
    const Step step = FileStep{.path = path};
    const StepsOutcome outcome = RunSteps(ctx, {&step, 1});
    if (outcome.sizeBefore > outcome.sizeAfter) freed = outcome.sizeBefore - outcome.sizeAfter;
    return outcome.count;
}

}  // namespace

std::string ArgumentPath(Context& ctx, const CommandLine& commandLine, std::string_view argument) {
    std::string path;
    for (char c : argument)
        if (c != '"') path += c;
    if (path.empty() || IsWindowsPath(path)) return path;
    if (!path.starts_with('/')) path = commandLine.hostWorkingFolder + "/" + path;
    return ctx.services.files.ToWindowsPath(path);
}

bool RunDroppedItems(Context& ctx, const CommandLine& commandLine, std::string_view parameterText) {
    const auto& arguments = commandLine.arguments;
    WriteErrorLogFile(ctx, "Param: " + std::string(parameterText));
    WriteErrorLogFile(ctx, "ArgumentsCount: " + std::to_string(arguments.size()));
    bool anyItem = false, anyDeletion = false;
    double count = 0, freed = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        WriteErrorLogFile(ctx, "Argument(" + std::to_string(i + 1) + "): " + arguments[i]);
        if (IsSwitchArgument(arguments[i])) continue;
        const std::string path = ArgumentPath(ctx, commandLine, arguments[i]);
        if (path.empty()) continue;
        const bool isFile = FileExists(ctx, path);
        if (!isFile && !ctx.services.files.Stat(path)) continue;
        if (!anyItem && !MayDelete(ctx)) return true;
        anyItem = true;
        ctx.run.method = DeletionMethod::Secure;
        if (!isFile && !MayEmptyDroppedFolder(ctx, path)) continue;
        double itemFreed = 0;
        if (isFile) {
            count += DeleteDroppedFile(ctx, path, itemFreed);
            anyDeletion = true;
        } else if (path.find('|') != std::string::npos) {
            // "|" separates the fields of the plug-in line: the folder's path would be cut apart.
            WriteErrorLogFile(ctx,
                              "Fehler bei DragFolder - Pfad mit \"|\" nicht gelöscht: " + path);
        } else {
            count += DeletePlugInFile(ctx, path + "|*.*|Subfolder+", itemFreed, "DragFolder", 0, 0);
            anyDeletion = true;
        }
        freed += itemFreed;
    }
    if (!anyItem) return false;
    WriteRunStartLine(ctx);
    WriteErrorLogFile(ctx, "Param: " + std::string(parameterText));
    WriteErrorLogFile(
        ctx, "Info: Löschmethode = " + std::to_string(static_cast<int>(DeletionMethod::Secure)));
    if (anyDeletion)
        ReportActionResult(ctx, {.caption = "Drag-Files",
                                 .count = count,
                                 .kind = CountKind::Files,
                                 .sizeBefore = freed});
    ctx.report.Append(RunSummary(ctx));
    WriteLogFile(ctx);
    WriteRunEndLine(ctx);
    return true;
}

}  // namespace kw
