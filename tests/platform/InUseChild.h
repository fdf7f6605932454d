#pragma once
// A child process that uses one entry until it is released, as a running program holds its lock
// file or database open (with `lock` also under a record lock over the whole file), keeps a file
// mapped after closing it, or works in a folder.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace kw::test {

class InUseChild {
  public:
    enum class Use { Open, Lock, Map, WorkIn };

    explicit InUseChild(const std::string& hostPath, bool lock = false)
        : InUseChild(hostPath, lock ? Use::Lock : Use::Open) {}
    /// Starts the child; when the constructor returns, the child uses the entry (IsHolding).
    InUseChild(const std::string& hostPath, Use use) {
        int opened[2];
        if (::pipe(opened) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls in the child. It ends with the test process, so a
            // test that dies never leaves it holding the test runner's output open.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(opened[0]);
            const char state = Take(hostPath, use) ? '1' : '0';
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
    // In the child: only async-signal-safe calls.
    static bool Take(const std::string& hostPath, Use use) {
        if (use == Use::WorkIn) return ::chdir(hostPath.c_str()) == 0;
        const bool lock = use == Use::Lock;
        const int fd = ::open(hostPath.c_str(), (lock ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        if (fd < 0) return false;
        if (use == Use::Map) {
            struct stat status;
            const bool mapped = ::fstat(fd, &status) == 0 && status.st_size > 0 &&
                                ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                                       MAP_SHARED, fd, 0) != MAP_FAILED;
            ::close(fd);
            return mapped;
        }
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        return !lock || ::fcntl(fd, F_SETLK, &whole) == 0;
    }

    pid_t pid_ = -1;
    bool holding_ = false;
};

}  // namespace kw::test
