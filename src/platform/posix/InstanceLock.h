#pragma once
// Command-line runs of a user never overlap: the first one holds a lock file. A window holds
// none; it is kept single by its local socket, whose place is named here too.

#include <memory>
#include <string>

#include "platform/posix/PosixPlatform.h"

namespace kw::platform {

class InstanceLock {
  public:
    explicit InstanceLock(int fd) : fd_(fd) {}
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    int fd_;
};

/// Takes the lock "kehrwisch.lock" in $XDG_RUNTIME_DIR (else "kehrwisch-<uid>.lock" in
/// $TMPDIR or /tmp). nullptr when another instance holds it; a lock that cannot be taken for
/// another reason does not stop the program (an object that holds nothing).
std::unique_ptr<InstanceLock> TakeInstanceLock(const HostEnvironment& env);

/// The local socket of the user's window: "kehrwisch-<uid>.window" in $XDG_RUNTIME_DIR, else in
/// $TMPDIR or /tmp.
std::string WindowSocketPath(const HostEnvironment& env);

}  // namespace kw::platform
