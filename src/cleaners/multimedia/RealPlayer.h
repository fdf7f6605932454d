#pragma once
// RealPlayer's recent clips (box multimedia(2)).

namespace kw {

struct Session;

/// `Clear_Real`: the machine-wide clip lists, the user's "MostRecentClips" and
/// "OpenLocationClips" keys, and below RealPlayer's data folder its history and four data files.
void ClearRealPlayer(Session& ctx);

}  // namespace kw
