#pragma once
// A file opened for overwriting in place: never through a symbolic link, never a file that has
// further hard links (the other names would keep the data the overwrite is meant to destroy),
// never another user's file.

#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/posix/PathMap.h"

namespace kw::platform {

/// Opens the regular file `entry` names, with writes going through to the disk; nullptr with
/// `error` and, for a refused kind of entry, `why` ("is a symbolic link", "has 2 hard links").
std::unique_ptr<OverwriteFile> OpenOverwriteFile(const HostEntry& entry, WinError& error,
                                                 std::string& why);

/// Whether the regular file `entry` names (not a link) opens for writing now.
bool OpensForWriting(const HostEntry& entry);

}  // namespace kw::platform
