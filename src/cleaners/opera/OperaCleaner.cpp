/*
 * Turns the chosen check boxes into five flags and runs the matching Opera actions on each active
 * profile. Run maps box indices 1 to 5 onto the flags and hands them to Clear_Opera. Clear_Opera
 * reads the profiles once, skips the inactive ones and calls RunOperaAction for each set flag in
 * order.
 */
#include "cleaners/opera/OperaCleaner.h"

#include <algorithm>

#include "cleaners/opera/OperaActions.h"
#include "cleaners/opera/OperaProfiles.h"
#include "session/ActionReport.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

// A caption-only result with size 0, used both for an empty profile list and for a profile whose
// folder turns out blank.
void ReportNoOperaFolder(Session& ctx) {
    ReportActionResult(ctx, {.caption = ctx.language.Message(msg::kNoOperaFolder),
                             .kind = CountKind::CaptionOnly,
                             .sizeBefore = 0});
}

}  // namespace

void OperaCleaner::Run(Session& session, const Selection& selection) {
    OperaFlags flags{};
    for (const ActionBox* box : selection.boxes)
        if (box->index >= 1 && box->index <= static_cast<int>(flags.size()))
            flags[static_cast<std::size_t>(box->index - 1)] = true;
    Clear_Opera(session, flags);
}

void OperaCleaner::MigrateSettings(Session& session) { MigrateOperaSettings(session); }

void Clear_Opera(Session& ctx, const OperaFlags& flags) {
    if (std::none_of(flags.begin(), flags.end(), [](bool on) { return on; })) return;
    const std::vector<OperaProfile> profiles = ReadOperaProfiles(ctx);
    if (profiles.empty()) return ReportNoOperaFolder(ctx);

    const bool several = profiles.size() > 1;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const OperaProfile& profile = profiles[i];
        if (!profile.active) continue;
        const int number = static_cast<int>(i) + 1;
        if (several && !ctx.run.preview)
            ctx.report.AppendLine("=== Opera Profile " + std::to_string(number) + " =====");
        const OperaProfileRun run{BuildPath(profile.folder, ""), profile.cache, number, several};
        // A run folder of just the backslash means the profile had no folder. Its number still
        // counts its place, as it does for skipped inactive profiles.
        if (run.folder == "\\") {
            ReportNoOperaFolder(ctx);
            continue;
        }
        for (int action = 1; action <= 5; ++action)
            if (flags[static_cast<std::size_t>(action - 1)])
                RunOperaAction(ctx, run, static_cast<OperaAction>(action));
    }
}

}  // namespace kw
