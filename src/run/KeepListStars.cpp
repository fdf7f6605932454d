#include "run/KeepListStars.h"

#include "cleaners/CookieKeepList.h"
#include "run/Context.h"

namespace kw {

void RenewCookieAsterisks(Context& ctx) {
    ctx.actions.asterisks.ieCookiesKept = KeepListActive(ctx, kKeepListIE);
    ctx.actions.asterisks.netscapeCookiesKept = KeepListActive(ctx, kKeepListNN);
}

}  // namespace kw
