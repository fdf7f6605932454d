#pragma once
// A child process that holds one file open until it is released, as a running program holds its
// lock file or database; with `lock`, also under a record lock over the whole file.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace kw::test {

class InUseChild {
  public:
    /// Starts the child; when the constructor returns, the child has the file open (IsHolding).
    explicit InUseChild(const std::string& hostPath, bool lock = false) {
        int opened[2];
        if (::pipe(opened) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls in the child. It ends with the test process, so a
            // test that dies never leaves it holding the test runner's output open.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(opened[0]);
            const int fd = ::open(hostPath.c_str(), (lock ? O_RDWR : O_RDONLY) | O_CLOEXEC);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const bool held = fd >= 0 && (!lock || ::fcntl(fd, F_SETLK, &whole) == 0);
            const char state = held ? '1' : '0';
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
    pid_t pid() const { return pid_; }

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
