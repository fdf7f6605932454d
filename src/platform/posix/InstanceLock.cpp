/*
 * Keeps command-line runs of one user apart with an exclusive flock on a per-user file, held as
 * long as the returned InstanceLock lives and released when its destructor closes the descriptor.
 */
#include "platform/posix/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace kw::platform {
namespace {

std::string Variable(const HostEnvironment& env, const char* name) {
    auto it = env.find(name);
    return it == env.end() ? "" : it->second;
}

std::string TempFolder(const HostEnvironment& env) {
    std::string temp = Variable(env, "TMPDIR");
    return temp.empty() ? "/tmp" : temp;
}

std::string LockPath(const HostEnvironment& env) {
    if (std::string runtime = Variable(env, "XDG_RUNTIME_DIR"); !runtime.empty())
        return runtime + "/kehrwisch.lock";
    // Outside the runtime folder the uid goes into the name, so users who share /tmp get separate
    // files.
    return TempFolder(env) + "/kehrwisch-" + std::to_string(::getuid()) + ".lock";
}

}  // namespace

std::string WindowSocketPath(const HostEnvironment& env) {
    std::string folder = Variable(env, "XDG_RUNTIME_DIR");
    if (folder.empty()) folder = TempFolder(env);
    return folder + "/kehrwisch-" + std::to_string(::getuid()) + ".window";
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<InstanceLock> TakeInstanceLock(const HostEnvironment& env) {
    // O_NOFOLLOW refuses a symbolic link as the lock file, and O_CLOEXEC keeps the descriptor, and
    // with it the lock, out of programs started later.
    const int fd = ::open(LockPath(env).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::make_unique<InstanceLock>(-1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it; only EWOULDBLOCK means another run holds the
        // lock.
        const bool heldByOther = errno == EWOULDBLOCK;
        ::close(fd);
        return heldByOther ? nullptr : std::make_unique<InstanceLock>(-1);
    }
    return std::make_unique<InstanceLock>(fd);
}

}  // namespace kw::platform
