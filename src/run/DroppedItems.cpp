#include "run/DroppedItems.h"

#include <algorithm>
#include <vector>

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
#include "session/SharedFolderNotes.h"

namespace kw {
namespace {

/// An argument that names an existing file or folder.
struct DroppedItem {
    std::string path;  ///< Windows path
    bool isFile = false;
};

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

/// Asks once, naming what goes; true when the items may be deleted.
bool MayDelete(Context& ctx, const std::vector<DroppedItem>& items) {
    if (ctx.start.dragAnswer == true || GetConfig(ctx, kSection, "DragMessage") == "0") return true;
    const Language& l = ctx.language;
    std::vector<std::string> shown;
    for (const DroppedItem& item : items)
        shown.push_back(ctx.services.files.ToHostPath(item.path) +
                        (item.isFile ? "" : "/ (Ordner mit allem, was darin liegt)"));
    const std::string text = DropQuestionText(l.Message(msg::kReallyDeleteDropped), shown),
                      yes = l.Message(msg::kYes), no = l.Message(msg::kNo),
                      optOutCaption = l.Message(msg::kDontShowAgain);
    bool optOut = false;
    const Answer answer = ctx.services.ui.AskWithOptOut(
        {text, " Kehrwisch", yes, no, optOutCaption, Answer::No}, optOut);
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

std::string DropQuestionText(std::string_view question, const std::vector<std::string>& shown) {
    std::string text(question);
    text += "\r\n\r\n";
    text += shown.size() == 1 ? "1 Eintrag:" : std::to_string(shown.size()) + " Einträge:";
    const std::size_t listed = std::min(shown.size(), kDropQuestionPaths);
    for (std::size_t i = 0; i < listed; ++i) text += "\r\n" + shown[i];
    if (shown.size() > listed)
        text += "\r\nund " + std::to_string(shown.size() - listed) + " weitere";
    return text;
}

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
    std::vector<DroppedItem> items;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        WriteErrorLogFile(ctx, "Argument(" + std::to_string(i + 1) + "): " + arguments[i]);
        if (IsSwitchArgument(ctx.actionTable, arguments[i])) continue;
        std::string path = ArgumentPath(ctx, commandLine, arguments[i]);
        if (path.empty()) continue;
        const bool isFile = FileExists(ctx, path);
        // The same item named twice is one item.
        const bool known =
            std::any_of(items.begin(), items.end(),
                        [&path](const DroppedItem& item) { return item.path == path; });
        if (!known && (isFile || ctx.services.files.Stat(path)))
            items.push_back({std::move(path), isFile});
    }
    if (items.empty()) return false;
    // The question names everything before anything goes.
    if (!MayDelete(ctx, items)) return true;
    ctx.run.method = DeletionMethod::Secure;
    bool anyDeletion = false;
    double count = 0, freed = 0;
    for (const auto& [path, isFile] : items) {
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
    WriteRunStartLine(ctx);
    WriteErrorLogFile(ctx, "Param: " + std::string(parameterText));
    WriteErrorLogFile(
        ctx, "Info: Löschmethode = " + std::to_string(static_cast<int>(DeletionMethod::Secure)));
    if (anyDeletion)
        ReportActionResult(ctx, {.caption = "Drag-Files",
                                 .count = count,
                                 .kind = CountKind::Files,
                                 .sizeBefore = freed});
    TellSharedEntriesKept(ctx);
    ctx.report.Append(RunSummary(ctx));
    WriteLogFile(ctx);
    WriteRunEndLine(ctx);
    return true;
}

}  // namespace kw
