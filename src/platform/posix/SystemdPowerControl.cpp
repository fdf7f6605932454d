#include "platform/posix/SystemdPowerControl.h"

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <initializer_list>

extern char** environ;

namespace kw::platform {

bool SystemdPowerControl::PowerOff() {
    for (const char* program : {"/usr/bin/systemctl", "/bin/systemctl"}) {
        if (::access(program, X_OK) != 0) continue;
        char* const argv[] = {const_cast<char*>("systemctl"), const_cast<char*>("poweroff"),
                              nullptr};
        pid_t pid = 0;
        // The result is not awaited: the system goes down, or says why in its own log.
        return ::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0;
    }
    return false;
}

}  // namespace kw::platform
