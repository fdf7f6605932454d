#pragma once
// The profile window `frmNetscape`: the shared profile window over the Netscape/Mozilla
// profiles and their setting "Netscape".

#include "cleaners/ProfileListWindow.h"

namespace kw {

/// Where the Netscape/Mozilla family's profiles are found and chosen.
const ProfileListSource& NetscapeProfileList();

class NetscapeProfileWindow : public ProfileListWindow {
  public:
    explicit NetscapeProfileWindow(Session& ctx) : ProfileListWindow(ctx, NetscapeProfileList()) {}
};

}  // namespace kw
