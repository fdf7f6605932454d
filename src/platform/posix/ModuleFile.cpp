/*
 * Finds the file of the loaded module holding an address, through dladdr; "" when none is known.
 */
#include "platform/ModuleFile.h"

#include <dlfcn.h>

namespace kw::platform {

std::string ModuleFileOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "";
    return info.dli_fname;
}

}  // namespace kw::platform
