/*
 * Answers questions about the Windows of a Wine prefix by reading its registry through `Registry`
 * and falling back to the defaults Windows itself would use. Text values of type REG_EXPAND_SZ are
 * expanded through `Environment`, which asks the prefix's own variables, the registry and the host
 * environment in turn. Those variables are themselves derived from registry folder values, so
 * expansion can recurse; `expansionDepth_` bounds it. Locale facts come from the host environment,
 * and host paths are turned into Windows paths through `FileSystem`.
 */
#include "platform/posix/PosixSystemFacts.h"

#include "platform/posix/HostFolders.h"
#include "platform/posix/HostLocale.h"
#include "platform/posix/LibraryVersions.h"

namespace kw::platform {
namespace {

constexpr std::string_view kNtVersionKey = "Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::string_view kVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr std::string_view kProfileListKey =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
constexpr std::string_view kUserShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::string_view kSessionEnvironmentKey =
    "System\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr std::string_view kInternetExplorerKey = "Software\\Microsoft\\Internet Explorer";

// Bounds nested `Environment` calls: a folder value naming a variable whose value names the first
// folder stops here instead of recursing forever.
constexpr int kMaxExpansionDepth = 8;
// The first field is 1 on the 9x branch of `Version` and 2 on every NT answer.
constexpr WindowsVersion kXp{2, 5, 1, 2600};

enum Csidl {
    kCommonAppData = 35,
    kWindows = 36,
    kSystem = 37,
    kProgramFiles = 38,
    kProfile = 40,
    kProgramFilesCommon = 43,
    kAppData = 26,
    kLocalAppData = 28,
};

// Folders the shell takes from "User Shell Folders" (HKLM for the common ones).
struct ShellFolderValue {
    int csidl;
    bool common;
    std::string_view value;
};

// Searched in order by `ShellFolder`, which takes the first entry with a matching number; entries
// 0 and 16 both read "Desktop". `common` picks HKLM instead of HKCU.
constexpr ShellFolderValue kShellFolderValues[] = {
    {0, false, "Desktop"},  // the desktop's file-system folder
    {2, false, "Programs"},
    {5, false, "Personal"},
    {6, false, "Favorites"},
    {7, false, "Startup"},
    {8, false, "Recent"},
    {9, false, "SendTo"},
    {11, false, "Start Menu"},
    {13, false, "My Music"},
    {14, false, "My Video"},
    {16, false, "Desktop"},
    {19, false, "NetHood"},
    {21, false, "Templates"},
    {22, true, "Common Start Menu"},
    {23, true, "Common Programs"},
    {24, true, "Common Startup"},
    {25, true, "Common Desktop"},
    {kAppData, false, "AppData"},
    {27, false, "PrintHood"},
    {kLocalAppData, false, "Local AppData"},
    {31, true, "Common Favorites"},
    {32, false, "Cache"},
    {33, false, "Cookies"},
    {34, false, "History"},
    {kCommonAppData, true, "Common AppData"},
    {39, false, "My Pictures"},
    {45, true, "Common Templates"},
    {46, true, "Common Documents"},
    {47, true, "Common Administrative Tools"},
    {48, false, "Administrative Tools"},
};

// Keeps at least three characters so a drive root keeps its backslash: "C:\windows\\" becomes
// "C:\windows", while "C:\" stays "C:\".
std::string WithoutTrailingBackslash(std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

// Only a to z change; bytes of multibyte UTF-8 text pass through untouched, so case-insensitive
// matching covers ASCII names only.
std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return out;
}

std::string OrDefault(std::optional<std::string> value, std::string fallback) {
    // An empty value counts as missing, so a blank registry string still gets the default.
    return value && !value->empty() ? *value : fallback;
}

}  // namespace

PosixSystemFacts::PosixSystemFacts(Registry& registry, FileSystem& files, HostEnvironment env)
    : registry_(registry), files_(files), env_(std::move(env)) {}

std::optional<std::string> PosixSystemFacts::ReadText(RegRoot root, std::string_view key,
                                                      std::string_view name) {
    RegData data;
    if (registry_.QueryValue(root, key, name, data) != kErrorSuccess) return std::nullopt;
    // Expansion happens on every read, so callers always see REG_EXPAND_SZ values with their
    // %NAME% references resolved.
    if (data.type == RegType::ExpandSz) return Expand(data.AsString());
    if (data.type == RegType::Sz) return data.AsString();
    return std::nullopt;
}

std::optional<std::uint32_t> PosixSystemFacts::ReadNumber(RegRoot root, std::string_view key,
                                                          std::string_view name) {
    RegData data;
    if (registry_.QueryValue(root, key, name, data) != kErrorSuccess) return std::nullopt;
    // A DWORD shorter than four bytes is treated as missing rather than read past its end.
    if (data.type != RegType::Dword || data.bytes.size() < 4) return std::nullopt;
    return data.AsDword();
}

// ExpandEnvironmentStrings: one pass; an unknown %NAME% stays as written.
std::string PosixSystemFacts::Expand(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('%', i);
        // A lone % with no partner ends the scan, and the rest is copied verbatim.
        std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        std::string_view name = text.substr(open + 1, close - open - 1);
        // "%%" has an empty name, is never looked up, and stays as written.
        std::optional<std::string> value = name.empty() ? std::nullopt : Environment(name);
        if (value) {
            out += *value;
            i = close + 1;
        } else {
            // Copies the text up to but not including the closing %, then resumes there so that %
            // can start the next reference: in "%X%USERPROFILE%" with X unknown, "%X" is kept and
            // %USERPROFILE% is still expanded.
            out.append(text.substr(open, close - open));  // the closing % may open the next
            i = close;
        }
    }
    return out;
}

WindowsVersion PosixSystemFacts::Version() {
    std::optional<std::string> ntVersion =
        ReadText(RegRoot::LocalMachine, kNtVersionKey, "CurrentVersion");
    if (!ntVersion || ntVersion->empty()) {
        std::string number =
            OrDefault(ReadText(RegRoot::LocalMachine, kVersionKey, "VersionNumber"), "");
        auto parts = ParseVersionText(number);
        // Only a VersionNumber starting with "4." counts as 9x; "4.10.2222" becomes {1, 4, 10,
        // 2222}. Anything else, including an empty one, gives XP.
        if (number.rfind("4.", 0) != 0 || !parts) return kXp;
        return {1, (*parts)[0], (*parts)[1], (*parts)[2]};
    }
    // Starts from XP so that any part the registry leaves unreadable keeps XP's number.
    WindowsVersion version = kXp;
    if (auto parts = ParseVersionText(*ntVersion)) {
        version.major = (*parts)[0];
        version.minor = (*parts)[1];
    }
    // CurrentBuildNumber wins; CurrentBuild is read only when that is missing or empty.
    std::string build =
        OrDefault(ReadText(RegRoot::LocalMachine, kNtVersionKey, "CurrentBuildNumber"),
                  OrDefault(ReadText(RegRoot::LocalMachine, kNtVersionKey, "CurrentBuild"), ""));
    if (auto parts = ParseVersionText(build)) version.build = (*parts)[0];
    // Windows 10 and later keep "6.3" in CurrentVersion for old programs and the truth here.
    if (auto major =
            ReadNumber(RegRoot::LocalMachine, kNtVersionKey, "CurrentMajorVersionNumber")) {
        // A missing minor number becomes 0: major 10 alone reads as 10.0.
        version.major = *major;
        version.minor =
            ReadNumber(RegRoot::LocalMachine, kNtVersionKey, "CurrentMinorVersionNumber")
                .value_or(0);
    }
    // GetVersionEx answers a program without a compatibility manifest (this one) so.
    if (version.major > 6 || (version.major == 6 && version.minor > 2)) return {2, 6, 2, 9200};
    return version;
}

std::string PosixSystemFacts::WindowsDirectory() {
    std::optional<std::string> root = ReadText(RegRoot::LocalMachine, kNtVersionKey, "SystemRoot");
    // The 9x key is the second source for prefixes without an NT key.
    if (!root || root->empty()) root = ReadText(RegRoot::LocalMachine, kVersionKey, "SystemRoot");
    return WithoutTrailingBackslash(OrDefault(root, "C:\\windows"));
}

// Built on `WindowsDirectory`, so a changed SystemRoot moves both.
std::string PosixSystemFacts::SystemDirectory() { return WindowsDirectory() + "\\system32"; }

std::string PosixSystemFacts::TempPath() {
    std::string temp;
    for (std::string_view name : {"TEMP", "TMP"}) {
        // The value is already expanded by `ReadText`; TEMP wins, and TMP is read only when TEMP
        // expands to nothing.
        temp = Expand(OrDefault(ReadText(RegRoot::CurrentUser, "Environment", name), ""));
        if (!temp.empty()) break;
    }
    if (temp.empty()) {
        std::string profileTemp = UserProfile() + "\\Temp";
        auto found = files_.Stat(profileTemp);
        // The profile's Temp is used only when it exists as a folder in the prefix's file system.
        temp = found && found->IsDirectory() ? profileTemp : WindowsDirectory() + "\\temp";
    }
    // `temp` is never empty here, and the result always ends in a backslash; `PrefixVariable`
    // strips it again for %TEMP%.
    if (temp.back() != '\\') temp += '\\';
    return temp;
}

std::string PosixSystemFacts::ProfilesDirectory() {
    return WithoutTrailingBackslash(
        OrDefault(ReadText(RegRoot::LocalMachine, kProfileListKey, "ProfilesDirectory"),
                  WindowsDirectory().substr(0, 2) + "\\users"));
}

std::string PosixSystemFacts::UserProfile() {
    // The profile folder is named after the host user, not after anything stored in the prefix.
    return ProfilesDirectory() + "\\" + HostUserName(env_);
}

std::string PosixSystemFacts::ProgramData() {
    return WithoutTrailingBackslash(
        OrDefault(ReadText(RegRoot::LocalMachine, kProfileListKey, "ProgramData"),
                  WindowsDirectory().substr(0, 2) + "\\ProgramData"));
}

// Profiles of the XP layout name an "All Users" profile; newer ones use ProgramData.
std::string PosixSystemFacts::AllUsersProfile() {
    auto allUsers = ReadText(RegRoot::LocalMachine, kProfileListKey, "AllUsersProfile");
    // A relative folder name such as "All Users" is joined to the profiles directory.
    if (allUsers && !allUsers->empty()) return ProfilesDirectory() + "\\" + *allUsers;
    return ProgramData();
}

std::string PosixSystemFacts::CommonAppData() {
    // Only the presence of the values counts, not their text: an XP-style ProfileList has
    // AllUsersProfile and no ProgramData.
    bool xpLayout = !ReadText(RegRoot::LocalMachine, kProfileListKey, "ProgramData") &&
                    ReadText(RegRoot::LocalMachine, kProfileListKey, "AllUsersProfile");
    return xpLayout ? AllUsersProfile() + "\\Application Data" : ProgramData();
}

std::string PosixSystemFacts::ProgramFiles() {
    return WithoutTrailingBackslash(
        OrDefault(ReadText(RegRoot::LocalMachine, kVersionKey, "ProgramFilesDir"),
                  WindowsDirectory().substr(0, 2) + "\\Program Files"));
}

std::string PosixSystemFacts::UserShellFolder(RegRoot root, std::string_view value) {
    return WithoutTrailingBackslash(OrDefault(ReadText(root, kUserShellFoldersKey, value), ""));
}

std::string PosixSystemFacts::ShellFolder(int csidl) {
    if (csidl < 0) return "";
    // For example 0x8000 | 26 becomes 26, the application-data folder.
    csidl &= 0xFF;  // CSIDL_FLAG_CREATE and the other flags
    // These folders have fixed sources and never consult "User Shell Folders".
    switch (csidl) {
        case kWindows:
            return WindowsDirectory();
        case kSystem:
            return SystemDirectory();
        case kProgramFiles:
            return ProgramFiles();
        case kProfile:
            return UserProfile();
        case kProgramFilesCommon:
            return WithoutTrailingBackslash(
                OrDefault(ReadText(RegRoot::LocalMachine, kVersionKey, "CommonFilesDir"),
                          ProgramFiles() + "\\Common Files"));
        default:
            break;
    }
    for (const ShellFolderValue& folder : kShellFolderValues) {
        if (folder.csidl != csidl) continue;
        std::string path = UserShellFolder(
            folder.common ? RegRoot::LocalMachine : RegRoot::CurrentUser, folder.value);
        // Only common application data has a derived fallback; every other missing value yields
        // "".
        if (path.empty() && csidl == kCommonAppData) return CommonAppData();
        return path;
    }
    return "";  // the recycle bin and other virtual folders, unknown numbers
}

// The folder behind APPDATA and LOCALAPPDATA, where the shell has none: the old copy in "Shell
// Folders", else the default of the profile layout.
std::string PosixSystemFacts::UserFolder(int csidl, std::string_view value,
                                         std::string_view vistaDefault,
                                         std::string_view xpDefault) {
    // Order of sources: "User Shell Folders", then the literal copy in "Shell Folders", then a
    // default chosen by the major version, so Vista and later get "AppData\Roaming" under the
    // profile.
    std::string path = ShellFolder(csidl);
    if (path.empty())
        path = WithoutTrailingBackslash(
            OrDefault(ReadText(RegRoot::CurrentUser, kShellFoldersKey, value), ""));
    if (path.empty())
        path = UserProfile() + "\\" + std::string(Version().major >= 6 ? vistaDefault : xpDefault);
    return path;
}

// Expects an already upper-cased name, as `Environment` passes. Each answer is derived afresh from
// the registry, so these variables follow it and cannot be overridden by HKCU\Environment.
std::optional<std::string> PosixSystemFacts::PrefixVariable(const std::string& name) {
    if (name == "USERPROFILE") return UserProfile();
    if (name == "APPDATA")
        return UserFolder(kAppData, "AppData", "AppData\\Roaming", "Application Data");
    if (name == "LOCALAPPDATA")
        return UserFolder(kLocalAppData, "Local AppData", "AppData\\Local",
                          "Local Settings\\Application Data");
    if (name == "ALLUSERSPROFILE") return AllUsersProfile();
    if (name == "PROGRAMDATA") return ProgramData();
    if (name == "PUBLIC")
        return WithoutTrailingBackslash(
            OrDefault(ReadText(RegRoot::LocalMachine, kProfileListKey, "Public"),
                      ProfilesDirectory() + "\\Public"));
    if (name == "PROGRAMFILES") return ProgramFiles();
    if (name == "SYSTEMROOT" || name == "WINDIR") return WindowsDirectory();
    if (name == "SYSTEMDRIVE") return WindowsDirectory().substr(0, 2);
    if (name == "TEMP" || name == "TMP") return WithoutTrailingBackslash(TempPath());
    if (name == "USERNAME") return HostUserName(env_);
    if (name == "HOMEDRIVE") return UserProfile().substr(0, 2);
    if (name == "HOMEPATH") return UserProfile().substr(2);
    return std::nullopt;
}

std::string PosixSystemFacts::HostVariable(const std::string& name) const {
    // An exact match wins; otherwise the first key equal after ASCII upper-casing, as Windows
    // names ignore case.
    auto exact = env_.find(name);
    if (exact != env_.end()) return exact->second;
    const std::string upper = AsciiUpper(name);
    for (const auto& [key, value] : env_)
        if (AsciiUpper(key) == upper) return value;
    return "";
}

std::optional<std::string> PosixSystemFacts::Environment(std::string_view name) {
    // Past the depth limit a name reads as unknown, so `Expand` leaves that %NAME% as written.
    if (name.empty() || expansionDepth_ >= kMaxExpansionDepth) return std::nullopt;
    // The guard raises the depth for this call and lowers it on every return path, including the
    // early returns below.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(expansionDepth_);

    if (auto value = PrefixVariable(AsciiUpper(name))) return value;
    if (auto value = ReadText(RegRoot::CurrentUser, "Environment", name)) return value;
    if (auto value = ReadText(RegRoot::LocalMachine, kSessionEnvironmentKey, name)) return value;
    std::string host = HostVariable(std::string(name));
    // A host variable set to "" still counts as present when its name matches exactly, giving ""
    // rather than no value.
    if (!host.empty() || env_.count(std::string(name))) return host;
    return std::nullopt;
}

std::optional<std::array<std::uint16_t, 4>> PosixSystemFacts::FileVersion(
    std::string_view library) {
    // The browser version comes from svcVersion, else Version, else ""; it is passed along with
    // the Windows version.
    std::string ie =
        OrDefault(ReadText(RegRoot::LocalMachine, kInternetExplorerKey, "svcVersion"),
                  OrDefault(ReadText(RegRoot::LocalMachine, kInternetExplorerKey, "Version"), ""));
    return ReportedLibraryVersion(library, Version(), ie);
}

std::uint32_t PosixSystemFacts::UserLcid() { return LcidOfLocale(LocaleName(env_, "LC_MESSAGES")); }

std::string PosixSystemFacts::ThousandsSeparator() {
    return SeparatorsOfLocale(LocaleName(env_, "LC_NUMERIC")).thousands;
}

std::string PosixSystemFacts::DecimalSeparator() {
    return SeparatorsOfLocale(LocaleName(env_, "LC_NUMERIC")).decimal;
}

std::string PosixSystemFacts::HomeFolder() {
    const std::string home = platform::HomeFolder(env_);
    // The host home is mapped through the path map; no home gives "".
    return home.empty() ? "" : files_.ToWindowsPath(home);
}
bool PosixSystemFacts::DescribesHost() { return ChoosePrefix(env_).isDefault; }

std::string PosixSystemFacts::RecentFilesList() {
    // A Wine prefix is a Windows of its own; only the default prefix stands for the host desktop.
    if (!DescribesHost()) return "";
    const std::string dataHome = XdgDataHome(env_);
    return dataHome.empty() ? "" : files_.ToWindowsPath(dataHome + "/recently-used.xbel");
}

}  // namespace kw::platform
