#include "run/Cleaners.h"

#include "run/Context.h"

namespace kw {

void DecideAvailability(Context& ctx) {
    for (Cleaner* cleaner : ctx.cleaners)
        cleaner->DecideAvailability(ctx, ctx.actions.Boxes(cleaner->Array()));
}

void MigrateCleanerSettings(Context& ctx) {
    for (Cleaner* cleaner : ctx.cleaners) cleaner->MigrateSettings(ctx);
}

void PrepareCleaners(Context& ctx) {
    for (Cleaner* cleaner : ctx.cleaners) cleaner->PrepareStart(ctx);
}

bool CleanersAllowClearAll(Context& ctx) {
    for (Cleaner* cleaner : ctx.cleaners)
        if (!cleaner->AllowClearAll(ctx)) return false;
    return true;
}

}  // namespace kw
