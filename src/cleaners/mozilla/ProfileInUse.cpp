/*
 * Looks through a profile folder for a lock that another program holds and reports such a profile
 * as in use. The report box gets the localized message with the folder filled in, and the error
 * log gets a line that names the holder.
 */
#include "cleaners/mozilla/ProfileInUse.h"

#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw {
namespace {

// Names the holder by its machine when one is known, else by a process id above 0, else only as
// another program.
std::string HolderText(const platform::LockHolder& holder) {
    if (!holder.machine.empty()) return "Rechner " + holder.machine;
    if (holder.pid > 0) return "Prozess " + std::to_string(holder.pid);
    return "anderes Programm";
}

}  // namespace

std::optional<platform::LockHolder> ProfileLockHolder(Session& ctx, const std::string& folder) {
    // The three names are tried in this order and the first one held wins; the folder must end in
    // "\" because each name is appended directly.
    for (const char* name : {"lock", ".parentlock", "parent.lock"})
        if (auto holder = ctx.services.files.HeldLock(folder + name)) return holder;
    return std::nullopt;
}

void ReportProfileInUse(Session& ctx, const std::string& folder,
                        const platform::LockHolder& holder) {
    ctx.report.Append(
        "\r\n" + ExpandMessage(ctx.language.Message(msg::kProfileInUse), {{"$Path$", folder}}));
    WriteErrorLogFile(ctx, "Fehler bei Clear_Netscape: Profile " + folder +
                               " wird gerade benutzt (" + HolderText(holder) +
                               "), nichts geändert");
}

}  // namespace kw
