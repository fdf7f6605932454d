#pragma once
// The Opera profiles the cleaner works on: the setting "Opera" (entries joined by "||", each
// profile folder "|" cache folder "|" active flag), the standard folders the program finds
// itself, and the migration of the old single-folder settings.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

struct OperaProfile {
    std::string folder;  ///< "" stands for the standard profile folder
    std::string cache;   ///< "" stands for the standard cache folder of the profile
    bool active = false;
};

/// The entries of a stored list. A folder stored empty or as blanks is "" (the standard); a
/// profile is active only when its flag reads as the number 1.
std::vector<OperaProfile> ParseOperaProfiles(std::string_view value);

/// `GetOperaStandardPfad`: the profile folder of the Opera named in the registry (for an
/// installation for several users, its folder below AppData); on the default prefix, which
/// describes the host, else the Linux build's ~/.opera when it exists. "" when none is found.
std::string GetOperaStandardPfad(Session& ctx);

/// `GetOperaStandardCachePfad`: the cache folder that the profile's opera6.ini or
/// operaprefs.ini names, else "cache4" in the profile's local folder (the "cache" folder of
/// Opera 10 and later when only that exists). "" for an empty profile folder.
std::string GetOperaStandardCachePfad(Session& ctx, std::string_view profile);

/// The profiles as the cleaner and the profile window see them, in stored order, with blank
/// folders replaced by the standard ones: the setting "Opera", else one active profile on the
/// standard folders. Empty when the setting is empty and no Opera is found.
std::vector<OperaProfile> ReadOperaProfiles(Session& ctx);

/// `MigrateOperaSettings`: turns the old settings "OperaDir" and "OperaCache" into the setting
/// "Opera" once, when that is empty, and removes them so that a later empty "Opera" (the
/// standard profile) stays as the user saved it.
void MigrateOperaSettings(Session& ctx);

/// `SaveOperaProfiles`: stores the profiles as the window shows them; folders equal to the
/// standard ones are stored as a blank, and one active profile on the standard folders as the
/// empty setting. 0, or the error number of the failed write.
[[nodiscard]] long SaveOperaProfiles(Session& ctx, const std::vector<OperaProfile>& profiles);

}  // namespace kw
