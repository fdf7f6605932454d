#pragma once
// Where a special folder of the user lies, as every part of the program looks it up: the
// shell's folder (from "User Shell Folders"), else the expanded copy under "Shell Folders" that
// older systems and some tools write alone. The cleaners that empty a folder and the URL cache
// that indexes it must agree on it: a keep list that looked in another place than the deletion
// would keep nothing.

#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "platform/SystemFacts.h"

namespace kw::platform {

/// The "Shell Folders" key of HKEY_CURRENT_USER (per user) and HKEY_LOCAL_MACHINE (common).
inline constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

/// A string value of the registry that names a folder.
struct FolderValue {
    RegRoot root = RegRoot::CurrentUser;
    std::string_view key = kShellFoldersKey;
    std::string_view name;
};

/// The folder of `csidl` (a negative number for none the shell knows), else the text of
/// `value`; "" when neither names one.
std::string LookUpShellFolder(SystemFacts& system, Registry& registry, int csidl,
                              const FolderValue& value);

}  // namespace kw::platform
