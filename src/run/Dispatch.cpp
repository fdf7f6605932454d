#include "run/Dispatch.h"

#include "cleaners/mozilla/NetscapeCleaner.h"
#include "cleaners/mozilla/NetscapeProfiles.h"
#include "cleaners/windows/WindowsCleaner.h"
#include "run/Context.h"

namespace kw {

const Dispatch& BuiltInDispatch() {
    // Each subsystem puts its entry points here when it lands.
    static const Dispatch dispatch = [] {
        Dispatch d;
        d.netscape = Clear_Netscape;
        d.windows = Clear_Windows;
        d.anyNetscapeProfile = [](Context& ctx) { return CountNetscapeProfiles(ctx) > 0; };
        d.prepareFirefoxProfiles = SelectAllFireFoxProfiles;
        return d;
    }();
    return dispatch;
}

}  // namespace kw
