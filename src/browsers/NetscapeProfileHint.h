#pragma once
// The hint to choose a Netscape/Mozilla profile first, with its box "Diese Meldung nicht mehr
// zeigen".

namespace kw {

struct Context;

/// Whether the hint is due: no profile chosen, profiles exist, and the user has not turned it
/// off (setting "NNMessage" = "0").
bool NetscapeProfileHintDue(Context& ctx);

/// Shows the hint; a ticked box stores "NNMessage" = 0.
void ShowNetscapeProfileHint(Context& ctx);

}  // namespace kw
