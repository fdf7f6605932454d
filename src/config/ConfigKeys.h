#pragma once
// The storage procedures of single settings: the cookie keep lists, the Netscape/Mozilla
// profile list and the own folders. They only forward to GetConfig / SetConfig; clearing stores
// an empty text (the registry value is deleted, the INI line emptied).

#include <string>
#include <string_view>

namespace kw {

struct Context;

/// "Save_Cookie": the keep list of Internet Explorer cookies.
std::string RegValueGetSaveCookie(Context& ctx);
void RegValueSetSaveCookie(Context& ctx, std::string_view list);
void RegValueClearSaveCookie(Context& ctx);

/// "Save_Cookie_NN": the keep list of Netscape/Mozilla cookies.
std::string RegValueGetSaveCookieNN(Context& ctx);
void RegValueSetSaveCookieNN(Context& ctx, std::string_view list);
void RegValueClearSaveCookieNN(Context& ctx);

/// "Netscape": the chosen Netscape/Mozilla profile folders.
std::string RegValueGetNetscape(Context& ctx);
void RegValueSetNetscape(Context& ctx, std::string_view folders);
void RegValueClearNetscape(Context& ctx);

/// "NextOwn": the paths of own folders 5, 6, ... ("" clears).
void RegValueSetNextOwn(Context& ctx, std::string_view paths);

/// "Own1" ... "Own4": other numbers read as "" and write nothing; "" clears.
std::string RegValueGetOwn(Context& ctx, int n);
void RegValueSetOwn(Context& ctx, int n, std::string_view path);

/// `RegValueGetOwnFilter`: element n (from 1) of "OwnFilter" split at "||", or "".
std::string RegValueGetOwnFilter(Context& ctx, int n);
/// `RegValueSetOwnFilter`: replaces element n of "OwnFilter", which holds one element per own
/// folder (1 to 4 and those of "NextOwn"), and stores the list joined by "||".
void RegValueSetOwnFilter(Context& ctx, int n, std::string_view filter);

}  // namespace kw
