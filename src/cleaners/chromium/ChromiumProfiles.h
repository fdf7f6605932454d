#pragma once
// Finding the profiles of the Chromium family: the user-data folders of Chrome, Chromium, Edge,
// Brave, Vivaldi and today's Opera on the Linux host (XDG config folder, Flatpak, Snap) and in a
// Wine prefix (Local AppData, AppData), and the profiles inside each. The host's folders are
// reached as Windows paths through the prefix, as every other folder is.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

namespace chromium {

/// Where a user-data folder lies.
enum class Base { HostHome, HostConfig, HostCache, AppData, LocalAppData };

/// A place where a browser of the family keeps its user data.
struct UserDataSource {
    std::string_view browser;  ///< shown to the user ("Google Chrome")
    Base base;
    std::string_view folder;  ///< below the base, "\"-separated
    /// Where the browser keeps the caches of its profiles outside them ("" for none): the
    /// cache of profile <p> lies in <cache base>\<cache folder>\<p>, of a single-profile
    /// folder in <cache base>\<cache folder> itself.
    Base cacheBase = Base::HostCache;
    std::string_view cacheFolder = "";
};

/// The sources in the order the profiles are listed.
const std::vector<UserDataSource>& UserDataSources();

/// The folder a base stands for, as a Windows path ("" when unknown).
std::string BaseFolder(Session& ctx, Base base);

/// One profile found.
struct ChromiumProfile {
    std::string browser;      ///< the browser's name
    std::string userData;     ///< the user-data folder (Windows path, no trailing "\")
    std::string folder;       ///< the profile folder (Windows path, no trailing "\")
    std::string name;         ///< the name the browser shows, else the folder's name
    std::string cacheFolder;  ///< the profile's caches outside it, "" for none
};

/// The profiles of one user-data folder: those its `Local State` names that exist, else the
/// folders "Default" and "Profile N" that hold a `Preferences` file, else the folder itself
/// when it holds one (a single-profile browser). A damaged `Local State` is told once per run
/// in the error log with its path, and the folders are searched instead.
std::vector<ChromiumProfile> ProfilesOfUserData(Session& ctx, const UserDataSource& source,
                                                const std::string& userData,
                                                const std::string& cacheRoot);

/// Every profile of every source, each folder once.
std::vector<ChromiumProfile> FindChromiumProfiles(Session& ctx);

/// The setting that holds the chosen profile folders ("folder;;folder;;").
inline constexpr std::string_view kChosenChromiumProfiles = "Chromium";
/// The setting of the keep list ("host - name;;", "host - *;;").
inline constexpr std::string_view kKeepListChromium = "Save_Cookie_CR";

/// The profiles a run cleans: the chosen ones (setting "Chromium") as found, a chosen folder
/// that no source lists as a profile of its own; when none is chosen, every profile found.
std::vector<ChromiumProfile> ProfilesToClean(Session& ctx);

}  // namespace chromium
}  // namespace kw
