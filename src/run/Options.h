#pragma once
// Saving the choice and the switches of the main window, and the fingerprint by which the exit
// step notices changed settings.

#include <string>
#include <string_view>

namespace kw {

struct Context;

/// The `Save_Options` argument that computes the fingerprint without writing anything.
inline constexpr std::string_view kOnlyRead = "OnlyRead";

/// `Save_Options`: writes "Options", "NextOwnOptions", "PlugIns", "IEOffline",
/// "noIEAutoCompletePW" (not on Win9x), "ClearSystemTemp", the three log switches, "IndexDat",
/// "DisableOptions", "NoDeleteLowTemp" and "ListHeight", unless `settings` is "OnlyRead".
/// Either way `settings` becomes the fingerprint of the window's state. Returns 0, or the error
/// number of the last write that failed (a failed write does not stop the later ones).
[[nodiscard]] long Save_Options(Context& ctx, std::string& settings);
/// The fingerprint of the window's state that `Save_Options` would make, nothing written.
std::string OptionsFingerprint(Context& ctx);

/// `ReadOptions`: appends the fingerprint of the stored settings to `fingerprint`; 0.
long ReadOptions(Context& ctx, std::string& fingerprint);

}  // namespace kw
