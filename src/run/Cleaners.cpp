/*
 * Loops over the wired cleaners in ctx.cleaners, whose order is also the order in which their
 * arrays are registered in the action table.
 */
#include "run/Cleaners.h"

#include "run/Context.h"

namespace kw {

BoxArray ArrayOf(const Context& ctx, const BoxArrayDeclaration& declaration) {
    // An unregistered declaration yields kUnregisteredArray instead of failing.
    return ctx.actionTable.Find(declaration).value_or(kUnregisteredArray);
}

const Cleaner* CleanerNamed(const Context& ctx, std::string_view arrayName) {
    for (const Cleaner* cleaner : ctx.cleaners)
        if (cleaner->Boxes().name == arrayName) return cleaner;
    return nullptr;
}

const Cleaner* CleanerOf(const Context& ctx, BoxArray array) {
    for (const Cleaner* cleaner : ctx.cleaners)
        if (ArrayOf(ctx, cleaner->Boxes()) == array) return cleaner;
    return nullptr;
}

void RegisterCleaners(Context& ctx) {
    // Cleared first, so registering again does not add each array twice.
    ctx.actionTable.Clear();
    for (Cleaner* cleaner : ctx.cleaners) ctx.actionTable.Register(cleaner->Boxes());
}

void DecideAvailability(Context& ctx) {
    for (Cleaner* cleaner : ctx.cleaners)
        cleaner->DecideAvailability(ctx, ctx.actions.Boxes(ArrayOf(ctx, cleaner->Boxes())));
}

void MigrateCleanerSettings(Context& ctx) {
    for (Cleaner* cleaner : ctx.cleaners) cleaner->MigrateSettings(ctx);
}

void PrepareCleaners(Context& ctx) {
    for (Cleaner* cleaner : ctx.cleaners) cleaner->PrepareStart(ctx);
}

bool CleanersAllowClearAll(Context& ctx) {
    // Stops at the first refusal; the cleaners after it are not asked.
    for (Cleaner* cleaner : ctx.cleaners)
        if (!cleaner->AllowClearAll(ctx)) return false;
    return true;
}

}  // namespace kw
