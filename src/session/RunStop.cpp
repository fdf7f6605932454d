#include "session/RunStop.h"

#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {

const char* const kRunStoppedText =
    "Der Löschvorgang wurde abgebrochen (SIGINT/SIGTERM): die übrigen Aktionen liefen nicht mehr.";

bool RunStopped(Session& session) {
    if (session.run.stopped) return true;
    if (!session.stop || !session.stop->Requested()) return false;
    session.run.stopped = true;
    WriteErrorLogFile(session, "Info: Löschvorgang abgebrochen (SIGINT/SIGTERM)");
    return true;
}

}  // namespace kw
