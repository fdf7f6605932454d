#pragma once
// The blue asterisks beside the cookie actions follow their keep lists.

namespace kw {

struct Context;

/// Shows the asterisk beside the cookie box of each cleaner with a cookie keep list exactly
/// while that list is not empty.
void RenewCookieAsterisks(Context& ctx);

}  // namespace kw
