#include "plugins/ProcessControl.h"

#include "platform/Processes.h"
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
    for (const platform::ProcessEntry& process : ctx.processes->List()) {
        if (UpperCase(process.programName).find(wanted) == std::string::npos) continue;
        if (ctx.run.preview) return true;
        ctx.processes->Terminate(process);
        return false;
    }
    return false;
}

}  // namespace kw
