/*
 * Finds a special folder by asking the shell first and falling back to a registry string only when
 * the shell names none.
 */
#include "platform/ShellFolderLookup.h"

namespace kw::platform {

std::string LookUpShellFolder(SystemFacts& system, Registry& registry, int csidl,
                              const FolderValue& value) {
    if (csidl >= 0)
        if (std::string folder = system.ShellFolder(csidl); !folder.empty()) return folder;
    RegData data;
    // A REG_EXPAND_SZ comes back as stored, unexpanded; a failed query or any other type gives "".
    if (registry.QueryValue(value.root, value.key, value.name, data) != kErrorSuccess ||
        (data.type != RegType::Sz && data.type != RegType::ExpandSz))
        return "";
    return data.AsString();
}

}  // namespace kw::platform
