#pragma once
// Where the program keeps what it writes (settings with /INI, logs, the own plug-in file) and
// where it finds what it ships (language files, the shipped plug-in file). In a build tree both
// are the executable's folder; in an installed tree (bin/kehrwisch beside share/kehrwisch/) the
// shipped data lies in share/kehrwisch and the program writes to $XDG_DATA_HOME/kehrwisch.

#include <string>

#include "platform/posix/PosixPlatform.h"

namespace kw::platform {

struct ProgramFolders {
    std::string program;  ///< host path: settings and logs (KEHRWISCH_PROGRAM_DIR names another)
    std::string data;     ///< host path: the shipped data
    bool programFolderIsOwn = false;  ///< the per-user folder, which the program makes itself
};

/// The folders for the running executable at host path `executable`.
ProgramFolders LocateProgramFolders(const HostEnvironment& env, const std::string& executable);

/// The host path of the running executable; "" when the system does not tell.
std::string RunningExecutable();

}  // namespace kw::platform
