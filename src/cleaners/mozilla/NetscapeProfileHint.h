#pragma once
// The hint to choose a Netscape/Mozilla profile first, with its box "Diese Meldung nicht mehr
// zeigen".

namespace kw {

struct Session;

/// Shows the hint (message 332); a ticked box stores "NNMessage" = 0, which turns it off.
void ShowNetscapeProfileHint(Session& ctx);

}  // namespace kw
