/*
 * Finds the Chromium profiles on the host and in the Wine prefix, and picks the ones to clean.
 * FindChromiumProfiles walks the fixed table of browsers, resolves each base folder, and skips a
 * user-data folder already read. ProfilesOfUserData then finds its profiles: from Local State when
 * that names some, else by scanning for profile folders with a Preferences file, else the
 * user-data folder itself. Each profile holds its browser, user-data folder, folder, shown name
 * and cache folder. ProfilesToClean narrows the result to the stored choice, in that order, and
 * builds profiles for chosen folders that were not found.
 */
#include "cleaners/chromium/ChromiumProfiles.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "cleaners/chromium/ProfileFiles.h"
#include "config/SpecialFolders.h"
#include "config/StoredList.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw::chromium {
namespace {

// A missing file gives std::nullopt without a read; the error code of the read is not looked at.
std::optional<std::string> ReadText(Session& ctx, std::string_view path) {
    if (!FileExists(ctx, path)) return std::nullopt;
    platform::WinError error = 0;
    return ctx.services.files.ReadFile(path, error);
}

/// "Default" and "Profile 1", "Profile 2", ...: the folders a browser makes for its profiles.
bool IsProfileFolderName(std::string_view name) {
    if (name == "Default") return true;
    constexpr std::string_view kPrefix = "Profile ";
    // "Profile " with nothing after it is refused. "Profile 12" passes, while "Profile 1a" or
    // "Profile -1" fail the digit test.
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return false;
    return std::all_of(name.begin() + kPrefix.size(), name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

/// The profile folder names in the user-data folder, sorted ("Default" first).
std::vector<std::string> ScanProfileFolders(Session& ctx, const std::string& userData) {
    std::vector<std::string> names;
    platform::WinError error = 0;
    auto listing = ctx.services.files.List(userData, platform::FindDetail::Names, error);
    platform::FindData entry;
    while (listing && listing->Next(entry))
        if (entry.IsDirectory() && IsProfileFolderName(entry.name) &&
            FileExists(ctx, BuildPath(BuildPath(userData, entry.name), "Preferences")))
            names.push_back(entry.name);
    // "Default" sorts first, then shorter names before longer, then by text. So "Profile 2" comes
    // before "Profile 10", where plain text order would put it after.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if ((a == "Default") != (b == "Default")) return a == "Default";
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return names;
}

/// The profile folder names `Local State` gives, or std::nullopt when it has none or is
/// damaged (told once).
std::optional<std::vector<NamedProfile>> NamedProfiles(Session& ctx, const std::string& userData) {
    const std::string path = BuildPath(userData, "Local State");
    const std::optional<std::string> text = ReadText(ctx, path);
    if (!text) return std::nullopt;
    std::optional<std::vector<NamedProfile>> named = ProfilesOfLocalState(*text);
    if (!named) {
        // The key in run.told is the path in upper case, so a damaged Local State is logged once
        // however often profiles are looked up.
        if (ctx.run.told.insert("Chromium Local State " + UpperCase(path)).second)
            WriteErrorLogFile(ctx, "Fehler (Chromium): " + path +
                                       " ist beschädigt, die Profile werden im Ordner gesucht");
        return std::nullopt;
    }
    // An empty list is treated like no Local State, so the folder scan still runs.
    if (named->empty()) return std::nullopt;
    return named;
}

// The shown name is the Local State name if there is one, else the name in Preferences, else the
// folder name.
std::string ShownName(Session& ctx, const std::string& folder, const std::string& named,
                      std::string_view folderName) {
    if (!named.empty()) return named;
    if (const auto preferences = ReadText(ctx, BuildPath(folder, "Preferences"))) {
        std::string name = ProfileNameOfPreferences(*preferences);
        if (!name.empty()) return name;
    }
    return std::string(folderName);
}

}  // namespace

const std::vector<UserDataSource>& UserDataSources() {
    // An entry with a cache base and folder gives each profile its own cache folder below that
    // folder. The Wine entries without one leave the cache empty.
    static const std::vector<UserDataSource> sources = {
        // The Linux builds: user data in the XDG config folder, caches in the XDG cache folder.
        {"Google Chrome", Base::HostConfig, "google-chrome", Base::HostCache, "google-chrome"},
        {"Google Chrome Beta", Base::HostConfig, "google-chrome-beta", Base::HostCache,
         "google-chrome-beta"},
        {"Google Chrome Dev", Base::HostConfig, "google-chrome-unstable", Base::HostCache,
         "google-chrome-unstable"},
        {"Chromium", Base::HostConfig, "chromium", Base::HostCache, "chromium"},
        {"Microsoft Edge", Base::HostConfig, "microsoft-edge", Base::HostCache, "microsoft-edge"},
        {"Microsoft Edge Beta", Base::HostConfig, "microsoft-edge-beta", Base::HostCache,
         "microsoft-edge-beta"},
        {"Brave", Base::HostConfig, "BraveSoftware\\Brave-Browser", Base::HostCache,
         "BraveSoftware\\Brave-Browser"},
        {"Vivaldi", Base::HostConfig, "vivaldi", Base::HostCache, "vivaldi"},
        {"Opera", Base::HostConfig, "opera", Base::HostCache, "opera"},
        {"Opera Beta", Base::HostConfig, "opera-beta", Base::HostCache, "opera-beta"},
        // Flatpak and Snap keep the same layout below the application's own folders.
        {"Google Chrome (Flatpak)", Base::HostHome,
         ".var\\app\\com.google.Chrome\\config\\google-chrome", Base::HostHome,
         ".var\\app\\com.google.Chrome\\cache\\google-chrome"},
        {"Chromium (Flatpak)", Base::HostHome, ".var\\app\\org.chromium.Chromium\\config\\chromium",
         Base::HostHome, ".var\\app\\org.chromium.Chromium\\cache\\chromium"},
        {"Microsoft Edge (Flatpak)", Base::HostHome,
         ".var\\app\\com.microsoft.Edge\\config\\microsoft-edge", Base::HostHome,
         ".var\\app\\com.microsoft.Edge\\cache\\microsoft-edge"},
        {"Brave (Flatpak)", Base::HostHome,
         ".var\\app\\com.brave.Browser\\config\\BraveSoftware\\Brave-Browser", Base::HostHome,
         ".var\\app\\com.brave.Browser\\cache\\BraveSoftware\\Brave-Browser"},
        {"Vivaldi (Flatpak)", Base::HostHome, ".var\\app\\com.vivaldi.Vivaldi\\config\\vivaldi",
         Base::HostHome, ".var\\app\\com.vivaldi.Vivaldi\\cache\\vivaldi"},
        {"Opera (Flatpak)", Base::HostHome, ".var\\app\\com.opera.Opera\\config\\opera",
         Base::HostHome, ".var\\app\\com.opera.Opera\\cache\\opera"},
        {"Chromium (Snap)", Base::HostHome, "snap\\chromium\\common\\chromium", Base::HostHome,
         "snap\\chromium\\common\\.cache\\chromium"},
        // The Windows builds in a Wine prefix keep every cache inside the profile, except Opera.
        {"Google Chrome", Base::LocalAppData, "Google\\Chrome\\User Data"},
        {"Chromium", Base::LocalAppData, "Chromium\\User Data"},
        {"Microsoft Edge", Base::LocalAppData, "Microsoft\\Edge\\User Data"},
        {"Brave", Base::LocalAppData, "BraveSoftware\\Brave-Browser\\User Data"},
        {"Vivaldi", Base::LocalAppData, "Vivaldi\\User Data"},
        {"Opera", Base::AppData, "Opera Software\\Opera Stable", Base::LocalAppData,
         "Opera Software\\Opera Stable"},
    };
    return sources;
}

// An empty result means the base is not known here, and FindChromiumProfiles then skips that
// source.
std::string BaseFolder(Session& ctx, Base base) {
    switch (base) {
        case Base::HostHome:
            return GetHostFolder(ctx, "HOME", "");
        case Base::HostConfig:
            return GetHostFolder(ctx, "XDG_CONFIG_HOME", ".config");
        case Base::HostCache:
            return GetHostFolder(ctx, "XDG_CACHE_HOME", ".cache");
        case Base::AppData:
            return LookUpSpecialFolder(ctx, "AppData");
        case Base::LocalAppData:
            return LookUpSpecialFolder(ctx, "LocalAppData");
    }
    // Reached only by a value outside the enum.
    return "";
}

std::vector<ChromiumProfile> ProfilesOfUserData(Session& ctx, const UserDataSource& source,
                                                const std::string& userData,
                                                const std::string& cacheRoot) {
    std::vector<ChromiumProfile> profiles;
    auto add = [&](const std::string& folderName, const std::string& named) {
        // An empty folderName makes the user-data folder itself the profile, with the cache root
        // itself as its cache.
        const std::string folder = folderName.empty() ? userData : BuildPath(userData, folderName);
        std::string cache;
        if (!cacheRoot.empty())
            cache = folderName.empty() ? cacheRoot : BuildPath(cacheRoot, folderName);
        // For example, userData "C:\A\Opera Stable" shows "Opera Stable". Without any backslash,
        // rfind gives npos and npos + 1 wraps to 0, so the whole path is shown.
        const std::string_view shownFolder =
            folderName.empty() ? std::string_view(userData).substr(userData.rfind('\\') + 1)
                               : std::string_view(folderName);
        profiles.push_back({std::string(source.browser), userData, folder,
                            ShownName(ctx, folder, named, shownFolder), cache});
    };
    // Once Local State names profiles, only those folders that exist are taken and no scan runs,
    // even when none of them exist.
    if (const auto named = NamedProfiles(ctx, userData)) {
        for (const NamedProfile& profile : *named)
            if (FolderExists(ctx, BuildPath(userData, profile.folder)))
                add(profile.folder, profile.name);
        return profiles;
    }
    for (const std::string& name : ScanProfileFolders(ctx, userData)) add(name, "");
    // A user-data folder holding Preferences itself, with no profile folders below it, is its own
    // single profile.
    if (profiles.empty() && FileExists(ctx, BuildPath(userData, "Preferences"))) add("", "");
    return profiles;
}

std::vector<ChromiumProfile> FindChromiumProfiles(Session& ctx) {
    std::vector<ChromiumProfile> profiles;
    std::vector<std::string> seen;
    for (const UserDataSource& source : UserDataSources()) {
        const std::string base = BaseFolder(ctx, source.base);
        if (base.empty()) continue;
        const std::string userData = BuildPath(base, source.folder);
        // On the host's own prefix AppData is the XDG config folder: a folder is read once.
        if (std::find(seen.begin(), seen.end(), UpperCase(userData)) != seen.end()) continue;
        seen.push_back(UpperCase(userData));
        // A folder that does not exist is still marked as seen, so a later entry naming it is
        // skipped too.
        if (!FolderExists(ctx, userData)) continue;
        std::string cacheRoot;
        if (!source.cacheFolder.empty()) {
            const std::string cacheBase = BaseFolder(ctx, source.cacheBase);
            if (!cacheBase.empty()) cacheRoot = BuildPath(cacheBase, source.cacheFolder);
        }
        for (ChromiumProfile& profile : ProfilesOfUserData(ctx, source, userData, cacheRoot)) {
            WriteErrorLogFile(ctx, "Info (Chromium): " + profile.browser + "-Profil " +
                                       profile.folder + " gefunden");
            profiles.push_back(std::move(profile));
        }
    }
    return profiles;
}

std::vector<ChromiumProfile> ProfilesToClean(Session& ctx) {
    std::vector<ChromiumProfile> found = FindChromiumProfiles(ctx);
    const std::vector<std::string> chosen = ReadStoredList(ctx, kChosenChromiumProfiles);
    // An empty choice means every profile found is cleaned.
    if (chosen.empty()) return found;
    std::vector<ChromiumProfile> profiles;
    for (const std::string& folder : chosen) {
        // Matching ignores case. The result keeps the order of the chosen list, not the order in
        // which profiles were found.
        const auto match = std::find_if(found.begin(), found.end(), [&](const ChromiumProfile& p) {
            return EqualsIgnoreCase(p.folder, folder);
        });
        if (match != found.end()) {
            profiles.push_back(*match);
            continue;
        }
        // A folder chosen by hand: its own user-data folder is the one above it.
        const std::size_t cut = folder.rfind('\\');
        const std::string parent = cut == std::string::npos ? folder : folder.substr(0, cut);
        profiles.push_back({"Chromium", parent, folder,
                            cut == std::string::npos ? folder : folder.substr(cut + 1), ""});
    }
    return profiles;
}

}  // namespace kw::chromium
