#pragma once
// The storage procedures of single settings: the cookie keep lists, the Netscape/Mozilla
// profile list and the own folders. They only forward to GetConfig / SetConfig; clearing stores
// an empty text (the registry value is deleted, the INI line emptied).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

/// "MaxPlugInFileMB": the largest plug-in file that is read, in bytes; a larger one is refused
/// unread. 16 MB when unset, not a positive number or over a terabyte.
std::uint64_t RegValueGetPlugInFileLimit(Session& ctx);

/// "Save_Cookie": the keep list of Internet Explorer cookies.
std::string RegValueGetSaveCookie(Session& ctx);
void RegValueSetSaveCookie(Session& ctx, std::string_view list);
void RegValueClearSaveCookie(Session& ctx);

/// "Save_Cookie_NN": the keep list of Netscape/Mozilla cookies.
std::string RegValueGetSaveCookieNN(Session& ctx);
void RegValueSetSaveCookieNN(Session& ctx, std::string_view list);
void RegValueClearSaveCookieNN(Session& ctx);

/// "Netscape": the chosen Netscape/Mozilla profile folders.
std::string RegValueGetNetscape(Session& ctx);
void RegValueSetNetscape(Session& ctx, std::string_view folders);
void RegValueClearNetscape(Session& ctx);

/// "NextOwn": the paths of own folders 5, 6, ... ("" clears).
void RegValueSetNextOwn(Session& ctx, std::string_view paths);
/// The paths of "NextOwn" split at "||"; none for an empty value.
std::vector<std::string> RegValueGetNextOwnList(Session& ctx);
/// Joins the paths with "||"; none clears the setting.
void RegValueSetNextOwnList(Session& ctx, const std::vector<std::string>& paths);

/// "Own1" ... "Own4": other numbers read as "" and write nothing; "" clears.
std::string RegValueGetOwn(Session& ctx, int n);
void RegValueSetOwn(Session& ctx, int n, std::string_view path);

/// `RegValueGetOwnFilter`: element n (from 1) of "OwnFilter" split at "||", or "".
std::string RegValueGetOwnFilter(Session& ctx, int n);
/// `RegValueSetOwnFilter`: replaces element n of "OwnFilter", which holds one element per own
/// folder (1 to 4 and those of "NextOwn"), and stores the list joined by "||".
void RegValueSetOwnFilter(Session& ctx, int n, std::string_view filter);
/// Every element of "OwnFilter", element n - 1 belonging to own folder n.
std::vector<std::string> RegValueGetOwnFilterList(Session& ctx);
/// Stores the elements joined by "||"; when none holds a filter the setting is cleared.
void RegValueSetOwnFilterList(Session& ctx, const std::vector<std::string>& filters);

}  // namespace kw
