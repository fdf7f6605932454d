/*
 * Makes a shortcut as a desktop entry: ShortcutArguments turns the chosen actions into the
 * argument, DesktopEntryText quotes each word for the Exec key and then escapes the whole line as
 * an entry value, and MakeShortcut finds the place's folder, creates it when missing and writes
 * the file. The file is written atomically; with desktop-entry support it is then made executable
 * and marked trusted. A failed write or executable step is an error, while a failed trust mark is
 * only logged.
 */
#include "run/Shortcut.h"

#include "config/SpecialFolders.h"
#include "platform/WinError.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "session/ErrorBox.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"

namespace kw {
namespace {

/// One word of an Exec line: quoted when it holds anything but plain characters.
std::string ExecWord(std::string_view word) {
    // Words made only of these characters stay bare; anything else, the empty word included, is
    // quoted.
    constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/_.-+,:=@";
    if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos)
        return std::string(word);
    std::string quoted = "\"";
    for (char c : word) {
        // Inside the quotes, a double quote, backtick, dollar sign or backslash gets a backslash
        // before it. E.g. a"b becomes "a\"b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// A value of a desktop entry: escapes of the string type, and "%" doubled for Exec.
std::string EntryValue(std::string_view text) {
    // Runs after the Exec quoting, so a backslash added there is doubled again: \" in the Exec
    // line becomes \\" in the file.
    std::string value;
    for (char c : text) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r')
            value += "\\r";
        else if (c == '%')
            value += "%%";
        else
            value += c;
    }
    return value;
}

}  // namespace

std::string ShortcutArguments(Context& ctx) {
    const std::string params = GetParams(ctx, true);
    // An empty parameter string gives no argument at all.
    return params.empty() ? "" : " /" + params;
}

std::string DesktopEntryText(const ProgramLaunch& launch, std::string_view arguments) {
    std::string exec;
    // Each environment pair becomes one quoted NAME=value word after "env".
    if (!launch.environment.empty()) {
        exec = "env ";
        for (const auto& [name, value] : launch.environment)
            exec += ExecWord(name + "=" + value) + " ";
    }
    exec += ExecWord(launch.executable);
    std::string_view rest = arguments;
    // The arguments are split at runs of spaces and each word is quoted on its own. E.g. " /A  /B"
    // gives the two words "/A" and "/B".
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::size_t end = rest.find(' ');
        exec += " " + ExecWord(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    return "[Desktop Entry]\nType=Application\nName=Kehrwisch\nIcon=kehrwisch\nExec=" +
           EntryValue(exec) + "\nTerminal=false\n";
}

std::string QuickLaunchFolder(Context& ctx) {
    const std::string folder =
        BuildPath(GetSpecialFolder(ctx, "AppData"), "Microsoft\\Internet Explorer\\Quick Launch");
    return FolderExists(ctx, folder) ? folder : "";
}

namespace {

std::string PlaceFolder(Context& ctx, ShortcutPlace place) {
    switch (place) {
        case ShortcutPlace::Desktop:
            return GetSpecialFolder(ctx, "Desktop");
        case ShortcutPlace::Autostart:
            // A desktop entry starts at log-in from the desktop's folder, not from the prefix's.
            return ctx.desktopEntries ? ctx.desktopEntries->AutostartFolder()
                                      : GetSpecialFolder(ctx, "Startup");
        case ShortcutPlace::QuickLaunch:
            return QuickLaunchFolder(ctx);
        case ShortcutPlace::OtherFolder:
            return Get_Folder(ctx, ctx.programFolder,
                              "Wählen Sie den Ordner für die Verknüpfung aus !");
    }
    return "";
}

/// Makes `folder` and the missing folders above it; a folder that cannot be made shows as the
/// failure of the write into it.
void CreateMissingFolders(Context& ctx, std::string_view folder) {
    while (folder.size() > 3 && folder.back() == '\\') folder.remove_suffix(1);
    // Stops at paths of 3 characters or fewer and at existing folders; otherwise the parent is
    // made first by recursion. The result of CreateDirectory is not checked, since the later write
    // reports the failure.
    if (folder.size() <= 3 || FolderExists(ctx, folder)) return;
    if (const std::size_t slash = folder.rfind('\\'); slash != std::string_view::npos)
        CreateMissingFolders(ctx, folder.substr(0, slash + 1));
    static_cast<void>(ctx.services.files.CreateDirectory(folder));
}

/// Writes the entry and makes it startable by a click.
platform::WinError WriteShortcut(Context& ctx, const std::string& path) {
    platform::WinError error = ctx.services.files.WriteFileAtomic(
        path, DesktopEntryText(ctx.launch, ShortcutArguments(ctx)));
    // Without desktop-entry support the written file is the whole shortcut.
    if (error != platform::kErrorSuccess || !ctx.desktopEntries) return error;
    error = ctx.desktopEntries->MakeExecutable(path);
    if (error != platform::kErrorSuccess) return error;
    // A failed trust mark is only logged; `error` is still success here.
    if (const std::string why = ctx.desktopEntries->MarkTrusted(path); !why.empty())
        WriteErrorLogFile(ctx,
                          "Verknüpfung " + path + " nicht als vertrauenswürdig markiert: " + why);
    return error;
}

}  // namespace

bool MakeShortcut(Context& ctx, ShortcutPlace place) {
    const std::string folder = PlaceFolder(ctx, place);
    // An empty folder from the dialog ends silently; for the other places an empty folder becomes
    // a path-not-found error box.
    if (folder.empty() && place == ShortcutPlace::OtherFolder) return false;
    platform::WinError error = platform::kErrorPathNotFound;
    if (!folder.empty()) {
        CreateMissingFolders(ctx, folder);
        error = WriteShortcut(ctx, BuildPath(folder, kShortcutFileName));
    }
    if (error != platform::kErrorSuccess) {
        ShowErrorBox(ctx, "Verknüpfung im Ordner", static_cast<long>(error),
                     platform::WinErrorText(error));
        return false;
    }
    // The message number is kShortcutMade plus the place's enum value, so the order Desktop,
    // Autostart, OtherFolder, QuickLaunch has to match the order of the messages.
    ctx.services.ui.ShowMessage(ctx.language.Message(msg::kShortcutMade + static_cast<int>(place)),
                                " Kehrwisch ", MessageKind::Information);
    return true;
}

}  // namespace kw
