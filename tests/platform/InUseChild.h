#pragma once
// A child process that holds one file open until it is released, as a running program holds its
// lock file or database.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace kw::test {

class InUseChild {
  public:
    /// Starts the child; when the constructor returns, the child has the file open (IsHolding).
    explicit InUseChild(const std::string& hostPath) {
        int opened[2];
        if (::pipe(opened) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls in the child.
            ::close(opened[0]);
            const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
            const char state = fd >= 0 ? '1' : '0';
            (void)!::write(opened[1], &state, 1);
            ::close(opened[1]);
            for (;;) ::pause();
        }
        ::close(opened[1]);
        char state = '0';
        holding_ = pid_ > 0 && ::read(opened[0], &state, 1) == 1 && state == '1';
        ::close(opened[0]);
    }
    ~InUseChild() { Release(); }
    InUseChild(const InUseChild&) = delete;
    InUseChild& operator=(const InUseChild&) = delete;

    bool IsHolding() const { return holding_; }

    /// Ends the child (and so its hold on the file) and waits for it.
    void Release() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        holding_ = false;
    }

  private:
    pid_t pid_ = -1;
    bool holding_ = false;
};

}  // namespace kw::test
