#include "run/Dispatch.h"

namespace kw {

const Dispatch& BuiltInDispatch() {
    // Each subsystem puts its entry points here when it lands.
    static const Dispatch dispatch = [] {
        Dispatch d;
        return d;
    }();
    return dispatch;
}

}  // namespace kw
