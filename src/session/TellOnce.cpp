/*
 * Tells a failure once per run. The reason alone is the key in run.told, so the same reason from
 * another procedure or subject is not told again.
 */
#include "session/TellOnce.h"

#include "session/ErrorBox.h"
#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {

void TellOnce(Session& ctx, std::string_view procedure, long number, std::string_view what,
              const std::string& reason) {
    if (!ctx.run.told.insert(reason).second) return;
    const std::string text = what.empty() ? reason : std::string(what) + ": " + reason;
    WriteErrorLogFile(ctx, "Fehler bei " + std::string(procedure) + " - " + text);
    ShowErrorBox(ctx, procedure, number, text);
}

}  // namespace kw
