#pragma once
// The host user's name and folders, read from a snapshot of the environment (tests pass their
// own) and the XDG base and user directory rules.

#include <string>
#include <string_view>

#include "platform/posix/PosixPlatform.h"

namespace kw::platform {

/// The login name a Wine prefix names the profile after: WINEUSERNAME, USER, LOGNAME, the
/// password database, else "user".
std::string HostUserName(const HostEnvironment& env);

/// $HOME, else the password database's home folder, else "".
std::string HomeFolder(const HostEnvironment& env);

/// $XDG_CONFIG_HOME, $XDG_CACHE_HOME, $XDG_DATA_HOME when set to an absolute path, else their
/// defaults under the home folder ("" without a home folder).
std::string XdgConfigHome(const HostEnvironment& env);
std::string XdgCacheHome(const HostEnvironment& env);
std::string XdgDataHome(const HostEnvironment& env);

/// XDG_<name>_DIR of $XDG_CONFIG_HOME/user-dirs.dirs ("DOCUMENTS", "DESKTOP"), with $HOME
/// replaced; "" when the file does not set it to a usable path.
std::string XdgUserDir(const HostEnvironment& env, std::string_view name);

/// A variable of the snapshot, "" when unset.
std::string Variable(const HostEnvironment& env, const std::string& name);

}  // namespace kw::platform
