#include "cleaners/chromium/ChromiumCleaner.h"

#include "cleaners/chromium/ChromiumTexts.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"

namespace kw {
namespace {

using namespace chromium;

using Action = double (*)(Session&, ProfileRun&);
constexpr Action kActions[kBoxCount] = {ClearCookies,   ClearCache, ClearHistory, ClearTyped,
                                        ClearDownloads, ClearForms, ClearSessions};

std::string HolderText(const platform::LockHolder& holder) {
    if (!holder.machine.empty()) return "Rechner " + holder.machine;
    if (holder.pid > 0) return "Prozess " + std::to_string(holder.pid);
    return "anderes Programm";
}

/// The SingletonLock of the user-data folder (and of the profile folder, for one chosen by
/// hand or a single-profile browser).
std::optional<platform::LockHolder> RunningBrowser(Session& ctx, const ChromiumProfile& profile) {
    for (const std::string& folder : {profile.userData, profile.folder})
        if (auto holder = ctx.services.files.HeldLock(BuildPath(folder, "SingletonLock")))
            return holder;
    return std::nullopt;
}

/// Tells the user that the profile stays as it is because its browser runs.
void TellInUse(Session& ctx, const ChromiumProfile& profile, const std::string& logLine) {
    const std::string text = Say(ctx, Text::ProfileInUse,
                                 {{"$Browser$", profile.browser}, {"$Profile$", profile.folder}});
    ctx.report.AppendLine(text);
    WriteErrorLogFile(ctx, logLine);
    if (ctx.run.unattended && !ctx.services.ui.ShowsWindows())
        ctx.services.ui.ShowMessage(text, "Kehrwisch", MessageKind::Exclamation);
}

/// Whether the profile can be cleaned now; told when not.
bool ProfileFree(Session& ctx, const ChromiumProfile& profile) {
    if (const auto holder = RunningBrowser(ctx, profile)) {
        TellInUse(ctx, profile,
                  LogLine(Text::LogProfileInUse, {{"$Browser$", profile.browser},
                                                  {"$Profile$", profile.folder},
                                                  {"$Holder$", HolderText(*holder)}}));
        return false;
    }
    if (const std::string locked = LockedDatabase(ctx, profile); !locked.empty()) {
        TellInUse(ctx, profile,
                  LogLine(Text::LogDatabaseLocked, {{"$Browser$", profile.browser},
                                                    {"$Profile$", profile.folder},
                                                    {"$Path$", locked}}));
        return false;
    }
    return true;
}

}  // namespace

void ChromiumCleaner::Run(Session& session, const Selection& selection) {
    Flags flags;
    for (const ActionBox* box : selection.boxes)
        if (box->index >= 1 && box->index <= kBoxCount)
            flags.Set(static_cast<Box>(box->index), true);
    ClearChromium(session, flags, kChromiumBoxes.pictureName);
}

void ClearChromium(Session& ctx, const Flags& flags, std::string_view pictureArray) {
    if (!flags.Any()) return;
    const std::vector<ChromiumProfile> profiles = ProfilesToClean(ctx);
    if (profiles.empty()) {
        ctx.report.AppendLine(Say(ctx, Text::NoProfileFound));
        return;
    }
    const CookieKeepRules keep = ReadChromiumKeepList(ctx);
    for (const ChromiumProfile& profile : profiles) {
        if (profiles.size() > 1 && !ctx.run.preview)
            ctx.report.AppendLine(
                Say(ctx, Text::ProfileHeader,
                    {{"$Browser$", profile.browser}, {"$Profile$", profile.name}}));
        if (!FolderExists(ctx, profile.folder)) {
            ctx.report.AppendLine(Say(ctx, Text::ProfileMissing, {{"$Profile$", profile.folder}}));
            continue;
        }
        if (!ProfileFree(ctx, profile)) continue;
        ProfileDatabases databases(ctx);
        ProfileRun run{profile, flags, keep, databases, pictureArray};
        for (int box = 1; box <= kBoxCount; ++box)
            if (flags[static_cast<Box>(box)]) kActions[box - 1](ctx, run);
    }
}

}  // namespace kw
