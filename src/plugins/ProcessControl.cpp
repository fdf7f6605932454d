#include "plugins/ProcessControl.h"

#include <algorithm>
#include <vector>

#include "platform/Processes.h"
#include "session/ErrorLog.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {

bool IsTaskRunning(Session& ctx, std::string_view programName) {
    if (!ctx.processes || programName.empty()) return false;
    for (const platform::ProcessEntry& process : ctx.processes->List())
        if (EqualsIgnoreCase(process.programName, programName)) return true;
    return false;
}

bool KillProcess(Session& ctx, std::string_view text) {
    // Every name contains the empty text: it would end whichever process comes first.
    if (!ctx.processes || text.empty()) return false;
    const std::string wanted = UpperCase(text);
    // Ending the first process, this program or one of its parents (the terminal, the session)
    // would end the run or the desktop: a plug-in line naming one of them passes it by.
    const std::vector<int> kept = ctx.processes->ProtectedIds();
    for (const platform::ProcessEntry& process : ctx.processes->List()) {
        if (UpperCase(process.programName).find(wanted) == std::string::npos) continue;
        if (process.id <= 1 || std::find(kept.begin(), kept.end(), process.id) != kept.end()) {
            WriteErrorLogFile(ctx, "Info: KillProcess " + std::string(text) + " - " +
                                       process.programName + " (" + std::to_string(process.id) +
                                       ") ist Kehrwisch selbst, eines seiner Elternprogramme " +
                                       "oder das erste Programm: nicht beendet");
            continue;
        }
        if (ctx.run.preview) return true;
        ctx.processes->Terminate(process);
        return false;
    }
    return false;
}

}  // namespace kw
