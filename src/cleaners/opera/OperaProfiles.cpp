/*
 * Reads, writes and finds the Opera profiles that the cleaner and the profile window share through
 * the setting "Opera". ReadOperaProfiles parses the setting, or falls back to one active standard
 * profile. It then fills each blank folder with the standard one, which is worked out from the
 * registry, Opera's ini files and the host home folder. SaveOperaProfiles turns the window's list
 * back into the setting and stores standard folders as a blank, so on reading they follow the
 * current standard again.
 */
#include "cleaners/opera/OperaProfiles.h"

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "deletion/EngineHelpers.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/Split.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::string_view kSetting = "Opera";
constexpr std::string_view kEntrySeparator = "||";
// Exactly the text that SaveOperaProfiles's loop produces for one active profile with both folders
// standard.
constexpr std::string_view kStandardProfileOnly = " | |1";
constexpr std::string_view kBlank = " ";

constexpr std::string_view kOperaKey = "Software\\Opera Software";
// These values are tried in this order, and the first nonempty one wins.
constexpr std::string_view kLocationValues[] = {"Last Directory3", "Last Directory2",
                                                "Last Directory", "Last CommandLine",
                                                "Last CommandLine v2"};

std::string WithTrailingBackslash(std::string_view path) { return BuildPath(path, ""); }

bool SameFolder(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(WithoutTrailingBackslash(a), WithoutTrailingBackslash(b));
}

/// Opera's settings of the Linux build hold host paths.
std::string AsWindowsPath(Session& ctx, const std::string& path) {
    return path.starts_with('/') ? ctx.services.files.ToWindowsPath(path) : path;
}

std::string UserPrefsValue(Session& ctx, const std::string& iniFile, std::string_view key) {
    return AsWindowsPath(ctx, ReadIniValue(ctx, iniFile, "User Prefs", key));
}

/// The first location of Opera that the registry names.
std::string LocationFromRegistry(Session& ctx) {
    for (std::string_view name : kLocationValues) {
        std::string value;
        if (RegValueGet(ctx, RegRoot::CurrentUser, kOperaKey, name, value) == 0 && !value.empty())
            return value;
    }
    return "";
}

/// A command line names the program file: its folder is what comes before it, without the
/// quote that a path with blanks starts with.
std::string ProgramFolderOfCommandLine(std::string location) {
    // The program name is matched through upper case: "\"C:\Program Files\Opera\opera.exe\" -x"
    // gives C:\Program Files\Opera. A value without it, such as a directory, is returned
    // unchanged.
    const std::size_t exe = UpperCase(location).find("\\OPERA.EXE");
    if (exe == std::string::npos) return location;
    std::string_view folder = Trim(std::string_view(location).substr(0, exe));
    if (folder.starts_with('"')) folder = Trim(folder.substr(1));
    return std::string(folder);
}

/// An installation for several users keeps each user's profile below AppData.
std::string ProfileOfProgramFolder(Session& ctx, std::string folder) {
    folder = std::string(WithoutTrailingBackslash(folder));
    const std::string multiUser(
        Trim(ReadIniValue(ctx, BuildPath(folder, "OperaDef6.ini"), "System", "Multi User")));
    // Only a Multi User value starting with 1 moves the profile. Otherwise, or when there is no
    // AppData folder, the program folder is the profile.
    if (!multiUser.starts_with('1')) return folder;
    const std::string appData = GetSpecialFolder(ctx, "AppData");
    if (appData.empty()) return folder;
    const std::size_t slash = folder.rfind('\\');
    const std::string name(
        Trim(std::string_view(folder).substr(slash == std::string::npos ? 0 : slash + 1)));
    const std::string profile = WithTrailingBackslash(appData) + "Opera\\" + name;
    // The program folder C:\Opera gives AppData\Opera\Opera, or its "profile" subfolder when that
    // folder holds no operaprefs.ini.
    return FileExists(ctx, profile + "\\operaprefs.ini") ? profile : profile + "\\profile";
}

/// Opera 12 for Linux kept the same files in ~/.opera.
std::string HostProfile(Session& ctx) {
    if (!ctx.services.system.DescribesHost()) return "";
    const std::string home = GetHostFolder(ctx, "HOME", "");
    if (home.empty()) return "";
    const std::string folder = BuildPath(home, ".opera");
    return FolderExists(ctx, folder) ? folder : "";
}

std::string StoredFolder(std::string_view field) { return std::string(Trim(field)); }

}  // namespace

std::vector<OperaProfile> ParseOperaProfiles(std::string_view value) {
    std::vector<OperaProfile> profiles;
    for (std::string_view entry : Split(value, kEntrySeparator)) {
        const std::vector<std::string_view> fields = Split(entry, "|");
        OperaProfile profile;
        // Missing fields leave an empty cache and an inactive profile. "D:\p\| |1" gives folder
        // D:\p\, a blank (standard) cache and active.
        profile.folder = StoredFolder(fields[0]);
        if (fields.size() > 1) profile.cache = StoredFolder(fields[1]);
        profile.active = fields.size() > 2 && NumberOfText(fields[2]) == 1;
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

std::string GetOperaStandardPfad(Session& ctx) {
    std::string folder = ProgramFolderOfCommandLine(LocationFromRegistry(ctx));
    if (!folder.empty()) folder = ProfileOfProgramFolder(ctx, std::move(folder));
    if (folder == "\\") folder.clear();
    return folder.empty() ? HostProfile(ctx) : folder;
}

std::string GetOperaStandardCachePfad(Session& ctx, std::string_view profile) {
    if (profile.empty()) return "";
    const std::string folder = WithTrailingBackslash(profile);
    // opera6.ini is tried before operaprefs.ini, and the first nonempty Cache Directory4 wins.
    std::string cache = UserPrefsValue(ctx, folder + "opera6.ini", "Cache Directory4");
    if (cache.empty()) cache = UserPrefsValue(ctx, folder + "operaprefs.ini", "Cache Directory4");
    if (!cache.empty()) return cache;

    const std::string local = UserPrefsValue(ctx, folder + "opera6.ini", "Opera Local Directory");
    // Without a cache setting, the cache lies under the Opera Local Directory when opera6.ini
    // names one, else in the profile folder itself.
    const std::string base = local.empty() ? folder : WithTrailingBackslash(local);
    // Opera 10 and later name their cache "cache", beside "opcache".
    if (!FolderExists(ctx, base + "cache4") && FolderExists(ctx, base + "cache"))
        return base + "cache";
    return base + "cache4";
}

std::vector<OperaProfile> ReadOperaProfiles(Session& ctx) {
    const std::string value = GetConfig(ctx, kSection, kSetting);
    std::vector<OperaProfile> profiles;
    if (!value.empty()) {
        profiles = ParseOperaProfiles(value);
    } else {
        OperaProfile standard{GetOperaStandardPfad(ctx), "", true};
        if (!standard.folder.empty()) profiles.push_back(std::move(standard));
    }
    for (OperaProfile& profile : profiles) {
        // Blanks are filled after parsing, so a stored blank follows the current standard. The
        // cache is derived from the folder just filled in.
        if (profile.folder.empty()) profile.folder = GetOperaStandardPfad(ctx);
        if (profile.cache.empty()) profile.cache = GetOperaStandardCachePfad(ctx, profile.folder);
    }
    if (profiles.empty()) WriteErrorLogFile(ctx, "Info: kein Opera-Profile gefunden");
    return profiles;
}

void MigrateOperaSettings(Session& ctx) {
    // The migration runs only while "Opera" is empty, and writes nothing when neither old setting
    // has a value.
    if (!GetConfig(ctx, kSection, kSetting).empty()) return;
    std::string folder = GetConfig(ctx, kSection, "OperaDir");
    std::string cache = GetConfig(ctx, kSection, "OperaCache");
    if (folder.empty() && cache.empty()) return;
    // A blank keeps the field in its position and reads back as the standard folder: only
    // OperaCache=X gives " |X|1".
    if (folder.empty()) folder = kBlank;
    if (cache.empty()) cache = kBlank;
    // The old settings are cleared only after the new one is written, so a failed write leaves
    // them in place.
    if (SetConfig(ctx, kSection, kSetting, folder + "|" + cache + "|1") != 0) return;
    // Left behind, they would come back after the user stores the standard profile (an empty
    // setting) and replace that choice at the next start.
    SetConfig(ctx, kSection, "OperaDir", "");
    SetConfig(ctx, kSection, "OperaCache", "");
}

long SaveOperaProfiles(Session& ctx, const std::vector<OperaProfile>& profiles) {
    const std::string standard = GetOperaStandardPfad(ctx);
    std::string value;
    for (const OperaProfile& profile : profiles) {
        const bool standardFolder = profile.folder.empty() || SameFolder(profile.folder, standard);
        const std::string folder = standardFolder ? standard : profile.folder;
        const bool standardCache =
            profile.cache.empty() ||
            SameFolder(profile.cache, GetOperaStandardCachePfad(ctx, folder));
        if (!value.empty()) value += kEntrySeparator;
        value += standardFolder ? std::string(kBlank) : WithTrailingBackslash(profile.folder);
        value += "|";
        value += standardCache ? std::string(kBlank) : profile.cache;
        value += profile.active ? "|1" : "|0";
    }
    if (value == kStandardProfileOnly) value.clear();
    return SetConfig(ctx, kSection, kSetting, value);
}

}  // namespace kw
