#pragma once
// Only one instance of the program runs per user: the first one holds a lock file.

#include <memory>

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

}  // namespace kw::platform
