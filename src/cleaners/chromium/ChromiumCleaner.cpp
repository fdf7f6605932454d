/*
 * Runs the Chromium cleaner. Run turns the chosen boxes into Flags and hands them to
 * ClearChromium. ClearChromium finds the profiles to clean and reads the cookie keep list once for
 * all of them. For each profile it checks that the folder exists and that no browser holds it,
 * then calls the chosen actions in box order. A busy or missing profile is reported and skipped,
 * and the others still run. Each profile gets its own ProfileDatabases, so preview copies are
 * shared only by the actions of that one profile.
 */
#include "cleaners/chromium/ChromiumCleaner.h"

#include "cleaners/chromium/ChromiumCookieList.h"
#include "cleaners/chromium/ChromiumProfileList.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw {
namespace {

using namespace chromium;

using Action = double (*)(Session&, ProfileRun&);
// Indexed by box minus one, so this order must follow the enum Box: ClearChromium calls
// kActions[box - 1].
constexpr Action kActions[kBoxCount] = {ClearCookies,   ClearCache, ClearHistory, ClearTyped,
                                        ClearDownloads, ClearForms, ClearSessions};

// Describes who holds the lock, for the log: a machine name first, then a process id above 0, then
// a fixed text when neither is known.
std::string HolderText(const platform::LockHolder& holder) {
    if (!holder.machine.empty()) return "Rechner " + holder.machine;
    if (holder.pid > 0) return "Prozess " + std::to_string(holder.pid);
    return "anderes Programm";
}

/// The SingletonLock of the user-data folder (and of the profile folder, for one chosen by
/// hand or a single-profile browser).
std::optional<platform::LockHolder> RunningBrowser(Session& ctx, const ChromiumProfile& profile) {
    // The user-data folder is tried before the profile folder, and the first lock with a holder
    // wins. For a profile chosen by hand, userData is the folder above it.
    for (const std::string& folder : {profile.userData, profile.folder})
        if (auto holder = ctx.services.files.HeldLock(BuildPath(folder, "SingletonLock")))
            return holder;
    return std::nullopt;
}

/// Tells the user that the profile stays as it is because its browser runs (`how`: what shows
/// it, for the error log).
void TellInUse(Session& ctx, const ChromiumProfile& profile, const std::string& how) {
    const std::string text =
        ExpandMessage(ctx.language.Message(msg::kChromiumProfileInUse),
                      {{"$Browser$", profile.browser}, {"$Profile$", profile.folder}});
    ctx.report.AppendLine(text);
    WriteErrorLogFile(ctx, "Fehler bei Clear_Chromium: " + profile.browser + "-Profil " +
                               profile.folder + " wird gerade benutzt (" + how +
                               "), nichts geändert");
    // Beyond the report box and the error log, a message goes through the UI only in an unattended
    // run that shows no windows.
    if (ctx.run.unattended && !ctx.services.ui.ShowsWindows())
        ctx.services.ui.ShowMessage(text, "Kehrwisch", MessageKind::Exclamation);
}

/// Whether the profile can be cleaned now; told when not.
bool ProfileFree(Session& ctx, const ChromiumProfile& profile) {
    if (const auto holder = RunningBrowser(ctx, profile)) {
        TellInUse(ctx, profile, HolderText(*holder));
        return false;
    }
    // The database lock test runs only when no SingletonLock holder was found, and it reports the
    // first locked database by its path.
    if (const std::string locked = LockedDatabase(ctx, profile); !locked.empty()) {
        TellInUse(ctx, profile, locked + " ist gesperrt");
        return false;
    }
    return true;
}

}  // namespace

void ChromiumCleaner::Run(Session& session, const Selection& selection) {
    Flags flags;
    // Boxes with an index outside 1 to 7 are ignored, so the cast to Box only ever gets a valid
    // value.
    for (const ActionBox* box : selection.boxes)
        if (box->index >= 1 && box->index <= kBoxCount)
            flags.Set(static_cast<Box>(box->index), true);
    ClearChromium(session, flags, kChromiumBoxes.pictureName);
}

void ClearChromium(Session& ctx, const Flags& flags, std::string_view pictureArray) {
    // With no box chosen there is no profile search and no report line at all.
    if (!flags.Any()) return;
    const std::vector<ChromiumProfile> profiles = ProfilesToClean(ctx);
    if (profiles.empty()) {
        ctx.report.AppendLine(ctx.language.Message(msg::kChromiumNoProfileFound));
        return;
    }
    const CookieKeepRules keep = ReadChromiumKeepList(ctx);
    for (const ChromiumProfile& profile : profiles) {
        // A header line is written only in a real run with more than one profile; a preview gets
        // none.
        if (profiles.size() > 1 && !ctx.run.preview)
            ctx.report.AppendLine(
                ExpandMessage(ctx.language.Message(msg::kChromiumProfileHeader),
                              {{"$Browser$", profile.browser}, {"$Profile$", profile.name}}));
        if (!FolderExists(ctx, profile.folder)) {
            ctx.report.AppendLine(ExpandMessage(ctx.language.Message(msg::kChromiumProfileMissing),
                                                {{"$Profile$", profile.folder}}));
            continue;
        }
        if (!ProfileFree(ctx, profile)) continue;
        ProfileDatabases databases(ctx);
        ProfileRun run{profile, flags, keep, databases, pictureArray};
        // Actions always run in box order. For example, with boxes 3 and 4 chosen, ClearHistory
        // runs before ClearTyped on the same databases.
        for (int box = 1; box <= kBoxCount; ++box)
            if (flags[static_cast<Box>(box)]) kActions[box - 1](ctx, run);
    }
}

const ProfileListSource* ChromiumCleaner::ProfileList() const { return &ChromiumProfileList(); }
const CookieListSource* ChromiumCleaner::CookieList() const { return &ChromiumCookieList(); }

}  // namespace kw
