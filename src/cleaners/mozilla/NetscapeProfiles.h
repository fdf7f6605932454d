#pragma once
// Finding the profiles of the Netscape/Mozilla family: Netscape 4's nsreg.dat, the Mozilla
// suite's registry.dat and the profiles.ini of Firefox, SeaMonkey and Thunderbird. On Linux the
// browsers keep their profiles.ini in the user's home (or the XDG config folder) and their disk
// caches in the XDG cache folder; those are sources too, after the ones under AppData.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

/// A place where profiles are registered.
struct ProfileSource {
    enum class Kind { Nsreg, RegistryDat, ProfilesIni };
    /// What the product folder is relative to.
    enum class Base { WindowsFolder, AppData, HostHome, HostConfig, HostCache };
    Kind kind;
    Base base;
    std::string_view product;
    bool counted;  ///< counts for `CountNetscapeProfiles`
    bool firefox;  ///< taken by `SelectAllFireFoxProfiles`
    /// For host profiles: where the disk caches of the profiles live, the profile folder's name
    /// below it ("" when the cache is found the usual ways).
    Base cacheBase = Base::HostCache;
    std::string_view cacheProduct = "";
};

/// The sources in the order in which the profile window lists them.
const std::vector<ProfileSource>& NetscapeProfileSources();

/// The folder a base stands for, as a Windows path ("" when unknown). Host folders come from
/// the host environment (HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME with their usual defaults).
std::string ProfileBaseFolder(Session& ctx, ProfileSource::Base base);

/// Every profile folder a source names, existing or not, in the order of its file, with the
/// error-log lines of the lookup. An unreadable or missing file names none.
std::vector<std::string> ProfilesOfSource(Session& ctx, const ProfileSource& source);

/// `GetProfilesNetscape4`: the profiles of the Windows folder's nsreg.dat.
std::vector<std::string> GetProfilesNetscape4(Session& ctx);
/// `GetProfilesNetscape`: the profiles of AppData\<product>\registry.dat, from its end towards
/// its start.
std::vector<std::string> GetProfilesNetscape(Session& ctx, std::string_view product);
/// `GetProfilesFireFox`: the profiles of <base>\<product>\profiles.ini.
std::vector<std::string> GetProfilesFireFox(Session& ctx, std::string_view base,
                                            std::string_view product);

/// List mode: appends every existing profile of all sources that the list does not hold yet
/// (`ListHolds`), with an error-log line for each profile added or found missing.
void AddNetscapeProfiles(Session& ctx, std::vector<std::string>& list);

/// `CountNetscapeProfiles`: the existing profiles of the counted sources (Netscape, Mozilla,
/// Beonex, Phoenix, Firefox; not SeaMonkey and Thunderbird).
int CountNetscapeProfiles(Session& ctx);

/// `SelectAllFireFoxProfiles`: stores as the chosen profiles every profile the Firefox sources
/// name (an empty choice when there is none).
void SelectAllFireFoxProfiles(Session& ctx);

/// The chosen profiles (setting "Netscape").
std::vector<std::string> ChosenNetscapeProfiles(Session& ctx);
void StoreChosenNetscapeProfiles(Session& ctx, const std::vector<std::string>& profiles);

/// Whether a path names an existing folder or file (hidden ones included).
bool PathExists(Session& ctx, std::string_view path);

}  // namespace kw
