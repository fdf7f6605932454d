#include "run/KeepListStars.h"

#include "browsers/CookieKeepList.h"
#include "run/Context.h"

namespace kw {

void RenewCookieAsterisks(Context& ctx) {
    ctx.actions.asterisks.ieCookiesKept = KeepListActive(ctx, kKeepListIE);
    ctx.actions.asterisks.netscapeCookiesKept = KeepListActive(ctx, kKeepListNN);
}

}  // namespace kw
