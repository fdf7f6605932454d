#pragma once

#include <string>

namespace kw {

struct Session;

/// `GetNetscapeCachepfad`: the cache folder of a profile, or "" when none is found. The
/// profile folder gets its trailing "\". Looks, in order, at the cache settings of prefs.js,
/// the profile's own Cache, NewCache and cache2 folders, the same path below Local AppData
/// (Cache, then cache2), SeaMonkey's Mozilla\Profiles folder there, and the XDG cache folder
/// of the Linux builds.
std::string GetNetscapeCachepfad(Session& ctx, std::string& profile);

}  // namespace kw
