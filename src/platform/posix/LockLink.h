#pragma once
// The locks that running programs keep beside their data: a lock link "address:+pid", as the
// Mozilla programs write it on POSIX, or "hostname-pid", as the Chromium family writes its
// SingletonLock, and a lock file under a record lock.

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace kw::platform {

/// What a lock link's target says: the machine (its address, or its host name) and the process
/// there.
struct LockLinkTarget {
    std::string address;
    long pid = 0;
    bool byHostName = false;  ///< `address` is a host name ("hostname-pid")
};

/// Reads "address:+pid" or "hostname-pid"; std::nullopt for any other text.
std::optional<LockLinkTarget> ParseLockLink(const std::string& target);

/// Who holds the lock the link at `hostPath` names: its process when that runs here, the other
/// machine when the address is not this one's; std::nullopt when the link is not a lock link or
/// its process has ended.
std::optional<LockHolder> LockLinkHolder(const std::string& hostPath);

/// The other process that holds a record lock on the regular file at `hostPath`.
std::optional<LockHolder> RecordLockHolder(const std::string& hostPath);

}  // namespace kw::platform
