/*
 * Rebuilds the list of box arrays that show the cookie asterisk. It clears the list, then adds, in
 * cleaner order, the boxes of each cleaner whose cookie keep list is active.
 */
#include "run/KeepListStars.h"

#include "cleaners/CookieKeepList.h"
#include "cleaners/CookieListWindow.h"
#include "run/Cleaners.h"
#include "run/Context.h"

namespace kw {

void RenewCookieAsterisks(Context& ctx) {
    std::vector<BoxArray>& kept = ctx.actions.asterisks.cookiesKept;
    kept.clear();
    for (const Cleaner* cleaner : ctx.cleaners)
        if (const CookieListSource* list = cleaner->CookieList();
            list && KeepListActive(ctx, list->setting))
            kept.push_back(ArrayOf(ctx, cleaner->Boxes()));
}

}  // namespace kw
