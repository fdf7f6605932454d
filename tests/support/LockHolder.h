#pragma once
// A child process that holds the fcntl write lock on byte 0 of a file, as a running wineserver
// holds its lock (a lock of the test's own process would not show to F_GETLK).

#include <sys/types.h>

#include <string>

namespace kw::test {

class LockHolder {
  public:
    explicit LockHolder(const std::string& lockPath);
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    void Release();
    pid_t pid() const { return pid_; }
    bool locked() const { return locked_; }

  private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};

/// The lock file of the server of `prefix` where Debian's Wine keeps it below `tmpBase`; the
/// folders and the prefix's "wineserver" file are made.
std::string DebianWineServerLock(const std::string& prefix, const std::string& tmpBase);

}  // namespace kw::test
