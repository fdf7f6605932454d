#include "config/SpecialFolders.h"

#include <array>
#include <optional>

#include "config/FolderText.h"
#include "config/RegistryAccess.h"
#include "platform/ShellFolderLookup.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

using platform::kShellFoldersKey;
constexpr std::string_view kEnvironMarker = "$ENVIRON:";
// Numbers the shell does not know, so only the registry can answer.
constexpr int kNoShellFolder = 255;

struct SpecialFolderSource {
    std::string_view name;
    int csidl;
    RegRoot root;
    std::string_view key;
    std::string_view value;
};

constexpr std::array<SpecialFolderSource, 14> kSources = {{
    {"Recycle", 10, RegRoot::CurrentUser, kShellFoldersKey, "Recycle"},
    {"Cookies", 33, RegRoot::CurrentUser, kShellFoldersKey, "Cookies"},
    {"History", 34, RegRoot::CurrentUser, kShellFoldersKey, "History"},
    {"Cache", 32, RegRoot::CurrentUser, kShellFoldersKey, "Cache"},
    {"AppData", 26, RegRoot::CurrentUser, kShellFoldersKey, "AppData"},
    {"LocalAppData", 28, RegRoot::CurrentUser, kShellFoldersKey, "Local AppData"},
    {"ProgramFilesDir", 38, RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
     "ProgramFilesDir"},
    {"UserProfileDir", 40, RegRoot::CurrentUser, kShellFoldersKey, "UserProfileDir"},
    {"Personal", 5, RegRoot::CurrentUser, kShellFoldersKey, "Personal"},
    {"Local Settings", kNoShellFolder, RegRoot::CurrentUser, kShellFoldersKey, "Local Settings"},
    {"AllUsersAppData", 35, RegRoot::LocalMachine, kShellFoldersKey, "Common AppData"},
    {"AllUsersDocuments", 46, RegRoot::LocalMachine, kShellFoldersKey, "Common Documents"},
    {"MyDocuments", 5, RegRoot::CurrentUser, kShellFoldersKey, "Personal"},
    {"Desktop", 16, RegRoot::CurrentUser, kShellFoldersKey, "Desktop"},
}};

// Any other name is looked up only as a value of "Shell Folders". The shell's answer for it
// would be the desktop folder (CSIDL_DESKTOP), and a cleaner asking for "Recent" must not be
// handed the user's desktop to empty.
SpecialFolderSource SourceOf(std::string_view name) {
    for (const SpecialFolderSource& source : kSources)
        if (source.name == name) return source;
    return {name, kNoShellFolder, RegRoot::CurrentUser, kShellFoldersKey, name};
}

std::string EnvironmentValue(Session& ctx, std::string_view name) {
    return ctx.services.system.Environment(UpperCase(name)).value_or("");
}

}  // namespace

std::string GetSpecialFolder(Session& ctx, std::string_view name) {
    std::string folder = LookUpSpecialFolder(ctx, name);
    if (folder.empty() && name != "AllUsersProfileDir" &&
        FindIgnoreCase(name, kEnvironMarker) == std::string_view::npos) {
        std::string prefix = name == "AppData" ? "Info: " : "Info: IE-";
        WriteErrorLogFile(ctx, prefix + std::string(name) + "-Pfad konnte nicht ermittelt werden");
    }
    return folder;
}

std::string GetHostFolder(Session& ctx, std::string_view variable, std::string_view homeDefault) {
    std::optional<std::string> value = ctx.services.system.Environment(variable);
    if (!value || value->empty() || value->front() != '/') {
        if (homeDefault.empty()) return "";
        const std::string home = GetHostFolder(ctx, "HOME", "");
        return home.empty() ? "" : BuildPath(home, homeDefault);
    }
    return ctx.services.files.ToWindowsPath(*value);
}

std::string LookUpSpecialFolder(Session& ctx, std::string_view name) {
    if (name == "AllUsersProfileDir") return EnvironmentValue(ctx, "ALLUSERSPROFILE");
    std::size_t marker = FindIgnoreCase(name, kEnvironMarker);
    if (marker != std::string_view::npos) {
        std::string_view rest = name.substr(marker + kEnvironMarker.size());
        return EnvironmentValue(ctx, rest.substr(0, rest.find('$')));
    }

    // The URL cache finds its containers by the same lookup, so the keep list of the cookies
    // looks where the cookie action deletes.
    const SpecialFolderSource source = SourceOf(name);
    return CleanFolderText(
        platform::LookUpShellFolder(ctx.services.system, ctx.services.registry,
                                    source.csidl == kNoShellFolder ? -1 : source.csidl,
                                    {source.root, source.key, source.value}));
}

}  // namespace kw
