#pragma once
// The windows of the Netscape/Mozilla family: the shared profile window over its profiles and
// their setting "Netscape", and the shared cookie keep-list window over the cookies of the chosen
// profiles and the setting "Save_Cookie_NN".

#include "cleaners/CookieListWindow.h"
#include "cleaners/ProfileListWindow.h"

namespace kw {

/// Where the Netscape/Mozilla family's profiles are found and chosen.
const ProfileListSource& NetscapeProfileList();

/// The keep list of the family's cookies, listing those of the chosen profiles' cookies.txt and
/// cookies.sqlite; it needs a chosen profile.
const CookieListSource& NetscapeCookieList();

class NetscapeProfileWindow : public ProfileListWindow {
  public:
    explicit NetscapeProfileWindow(Session& ctx) : ProfileListWindow(ctx, NetscapeProfileList()) {}
};

}  // namespace kw
