/*
 * Turns the chosen check boxes into NetscapeFlags and runs the six per-profile actions over every
 * chosen profile. Run collects the flags. Clear_Netscape settles the profile list first, reporting
 * and stopping when there is none. For each usable profile it builds a NetscapeProfileRun and
 * calls the chosen actions in enum order through kActions. The run holds the shared flags, the
 * cookie keep rules read once per run, and fresh ProfileDatabases per profile. AllowClearAll and
 * PrepareStart are called around a run and only read settings and profile counts.
 */
#include "cleaners/mozilla/MozillaCleaner.h"

#include <algorithm>

#include "cleaners/mozilla/NetscapeActions.h"
#include "cleaners/mozilla/NetscapeProfileHint.h"
#include "cleaners/mozilla/NetscapeProfileWindow.h"
#include "cleaners/mozilla/NetscapeProfiles.h"
#include "cleaners/mozilla/ProfileInUse.h"
#include "config/ConfigStore.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

using Action = double (*)(Session&, NetscapeProfileRun&);
// Indexed by Action - 1, so the order must match the enum: Cookies, Cache, History, Urls,
// Downloads, AutoComplete.
constexpr Action kActions[] = {Clear_NNCookies, Clear_NNCache,    Clear_NNVerlauf,
                               Clear_NNURLs,    Clear_NNDownload, Clear_NNAutoComplete};

}  // namespace

void MozillaCleaner::Run(Session& session, const Selection& selection) {
    NetscapeFlags flags;
    // Box indexes outside 1..6 are skipped, so other boxes in the selection cannot reach the flag
    // array.
    for (const ActionBox* box : selection.boxes)
        if (box->index >= NetscapeFlags::Cookies && box->index <= NetscapeFlags::AutoComplete)
            flags.Set(static_cast<NetscapeFlags::Action>(box->index), true);
    Clear_Netscape(session, flags);
}

void MozillaCleaner::PrepareStart(Session& session) {
    if (GetConfigFlag(session, "SetAllFireFox")) SelectAllFireFoxProfiles(session);
}

bool MozillaCleaner::AllowClearAll(Session& session) {
    // Clear-all goes ahead when profiles are already chosen, when there are no profiles to choose,
    // or when the hint is switched off with NNMessage "0".
    if (!GetConfig(session, kSection, "Netscape").empty() || CountNetscapeProfiles(session) <= 0 ||
        GetConfig(session, kSection, "NNMessage") == "0")
        return true;
    ShowNetscapeProfileHint(session);
    return false;
}

const ProfileListSource* MozillaCleaner::ProfileList() const { return &NetscapeProfileList(); }
const CookieListSource* MozillaCleaner::CookieList() const { return &NetscapeCookieList(); }

bool NetscapeFlags::Any() const {
    return std::any_of(chosen.begin(), chosen.end(), [](bool on) { return on; });
}

NetscapeFlags NetscapeFlags::All() {
    NetscapeFlags flags;
    flags.chosen.fill(true);
    return flags;
}

void Clear_Netscape(Session& ctx, const NetscapeFlags& flags) {
    // With no flag set, nothing is reported and the profile list is not read.
    if (!flags.Any()) return;
    const std::vector<std::string> profiles = ChosenNetscapeProfiles(ctx);
    if (profiles.empty()) {
        // An empty choice is told apart: no profile on disk gives one message, and profiles that
        // exist but were not chosen give another and possibly the hint.
        if (CountNetscapeProfiles(ctx) <= 0) {
            ctx.report.AppendLine(ctx.language.Message(msg::kNoProfileFound));
            return;
        }
        ctx.report.AppendLine(ctx.language.Message(msg::kNoProfileChosen));
        if (!ctx.run.unattended && GetConfig(ctx, kSection, "NNMessage") != "0")
            ShowNetscapeProfileHint(ctx);
        return;
    }

    const CookieKeepRules keep = CookieKeepRules::Read(ctx);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        // The profile heading appears only when there are several profiles and this is not a
        // preview; a single profile's report has no heading.
        if (profiles.size() > 1 && !ctx.run.preview)
            ctx.report.AppendLine("=== Netscape/Mozilla Profile " + std::to_string(i + 1) + " ===");
        if (!FolderExists(ctx, profiles[i])) {
            ctx.report.Append("\r\n" + ctx.language.Message(msg::kProfileMissing));
            continue;
        }
        // The folder form that the actions append file names to, matching NetscapeProfileRun's
        // trailing-backslash rule.
        const std::string folder = BuildPath(profiles[i], "");
        // A profile held by a running browser is reported with its holder and skipped; none of its
        // actions run.
        if (const auto holder = ProfileLockHolder(ctx, folder)) {
            ReportProfileInUse(ctx, profiles[i], *holder);
            continue;
        }
        // Each profile gets its own ProfileDatabases, which lives only for that profile's actions.
        ProfileDatabases databases(ctx);
        NetscapeProfileRun run{folder, static_cast<int>(i), flags, keep, databases};
        for (int action = NetscapeFlags::Cookies; action <= NetscapeFlags::AutoComplete; ++action)
            if (flags[static_cast<NetscapeFlags::Action>(action)]) kActions[action - 1](ctx, run);
    }
}

}  // namespace kw
