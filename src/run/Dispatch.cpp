#include "run/Dispatch.h"

#include "browsers/NetscapeCleaner.h"
#include "browsers/NetscapeProfiles.h"
#include "cleaners/WindowsCleaner.h"
#include "update/StartUpdate.h"
#include "update/UpdateCheck.h"

namespace kw {

const Dispatch& BuiltInDispatch() {
    // Each subsystem puts its entry points here when it lands.
    static const Dispatch dispatch = [] {
        Dispatch d;
        d.netscape = Clear_Netscape;
        d.windows = Clear_Windows;
        d.anyNetscapeProfile = [](Context& ctx) { return CountNetscapeProfiles(ctx) > 0; };
        d.prepareFirefoxProfiles = SelectAllFireFoxProfiles;
        d.checkForUpdate = CheckForUpdateAtStart;
        d.startUpdate = StartDownloadedUpdate;
        return d;
    }();
    return dispatch;
}

}  // namespace kw
