#pragma once
// The blue asterisks beside the cookie actions follow their keep lists.

namespace kw {

struct Context;

/// Shows the asterisk of the IE cookies and that of the Netscape cookies exactly while their
/// keep list is not empty.
void RenewCookieAsterisks(Context& ctx);

}  // namespace kw
