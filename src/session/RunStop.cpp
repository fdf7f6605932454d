/*
 * Stopping works through two flags: the button sets cancelAsked, and RunStopped sets stopped the
 * first time it sees the button or the stop request, writing one error-log line then. RunStopText
 * picks the report line by which of the two caused the stop.
 */
#include "session/RunStop.h"

#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {

const char* const kRunStoppedText =
    "Der Löschvorgang wurde abgebrochen (SIGINT/SIGTERM): die übrigen Aktionen liefen nicht mehr.";
const char* const kRunCancelledText =
    "Der Löschvorgang wurde abgebrochen (Abbrechen): die übrigen Aktionen liefen nicht mehr.";

bool RunStopped(Session& session) {
    if (session.run.stopped) return true;
    // The button is checked before the signal, so when both happened, the log and RunStopText name
    // the button.
    if (session.run.cancelAsked) {
        session.run.stopped = true;
        WriteErrorLogFile(session, "Info: Löschvorgang abgebrochen (Abbrechen)");
        return true;
    }
    if (!session.stop || !session.stop->Requested()) return false;
    session.run.stopped = true;
    WriteErrorLogFile(session, "Info: Löschvorgang abgebrochen (SIGINT/SIGTERM)");
    return true;
}

void AskRunStop(Session& session) { session.run.cancelAsked = true; }

void ResetRunStop(Session& session) {
    session.run.stopped = false;
    session.run.cancelAsked = false;
}

std::string RunStopText(const Session& session) {
    if (!session.run.stopped) return "";
    return session.run.cancelAsked ? kRunCancelledText : kRunStoppedText;
}

}  // namespace kw
