#include "platform/posix/XdgOpener.h"

#include <spawn.h>
#include <sys/types.h>

#include <string>

extern char** environ;

namespace kw::platform {

bool XdgOpener::Open(std::string_view target) {
    std::string program = "xdg-open";
    std::string argument(target);
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Not awaited: the opener may run as long as the program it starts.
    return ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace kw::platform
