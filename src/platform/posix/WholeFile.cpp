/*
 * Reads, replaces and appends whole host files, touching only regular files. Reading and appending
 * go through OpenRegular, which checks the kind of file both before and after the open.
 * ReplaceFileAtomically resolves a link to its target and writes a temporary file in the target's
 * folder. It copies the old mode and owner, flushes the file, renames it over the target and syncs
 * the folder. Temporary names carry the creator's process id, so RemoveDeadLeftovers can delete
 * the files of processes that died before their rename.
 */
#include "platform/posix/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <memory>

namespace kw::platform {
namespace {

// O_NONBLOCK keeps a FIFO at the path from blocking the open; regular files ignore it.
constexpr int kCommonFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Owns one descriptor and closes it when destroyed. release hands the descriptor over and leaves
// -1, so it is closed only once.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Returns 0 or the errno of the failed write. A short write continues from where it stopped and
// EINTR is retried, so either the whole view is written or an error comes back.
int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Opens and checks that a regular file was opened. Other kinds are refused before the open:
// opening a device can be an action of its own.
int OpenRegular(const std::string& path, int flags, WinError& error) {
    struct stat before;
    // A path that does not exist yet passes this check, so O_CREAT can still make it.
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        error = kErrorAccessDenied;
        return -1;
    }
    Descriptor fd(::open(path.c_str(), flags | kCommonFlags, 0666));
    if (fd.get() < 0) {
        error = WinErrorFromErrno(errno);
        return -1;
    }
    struct stat status;
    // The check on the descriptor catches a file swapped between the stat above and the open.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = kErrorAccessDenied;
        return -1;
    }
    // Root bypasses permission bits, so a file with no write bit at all has to be refused here.
    if ((flags & O_ACCMODE) != O_RDONLY && (status.st_mode & 0222) == 0) {
        error = kErrorAccessDenied;  // read-only, even for root
        return -1;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    error = kErrorSuccess;
    return fd.release();
}

// "a" gives ".", "/a" gives "/" and "/x/a" gives "/x".
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file beside `target`, created exclusively with the umask's default mode.
int CreateTemporary(const std::string& folder, std::string& name) {
    // The counter is shared by all calls, so two saves in the same second from this process still
    // get different names. 100 attempts bound the loop when names keep colliding.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, "/.kw-%x-%x-%x.tmp", static_cast<unsigned>(::getpid()),
                      static_cast<unsigned>(std::time(nullptr)), counter++);
        // For the root folder the slash comes from the suffix alone, giving "/.kw-…" rather than
        // "//.kw-…".
        name = (folder == "/" ? "" : folder) + suffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Any error other than an existing name ends the attempts at once and leaves errno for the
        // caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The process that made a temporary file of CreateTemporary, or 0 for any other name.
pid_t CreatorOf(std::string_view name) {
    constexpr std::string_view kStart = ".kw-", kEnd = ".tmp";
    if (!name.starts_with(kStart) || !name.ends_with(kEnd)) return 0;
    // The ".kw-" and ".tmp" ends are stripped. For ".kw-1a2b-65f0c3d1-7.tmp" this leaves
    // "1a2b-65f0c3d1-7", three hex fields whose first, 0x1a2b, is the creator's id.
    name = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
    unsigned long fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto [end, ec] =
            std::from_chars(name.data(), name.data() + name.size(), fields[i], 16);
        if (ec != std::errc() || end == name.data()) return 0;
        name.remove_prefix(static_cast<std::size_t>(end - name.data()));
        if (i < 2 && !name.starts_with('-')) return 0;
        if (i < 2) name.remove_prefix(1);
    }
    // Any text after the third field means the name was not made by CreateTemporary.
    return name.empty() ? static_cast<pid_t>(fields[0]) : 0;
}

// EPERM means the process exists but belongs to another user, so it counts as running.
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A save killed before its rename leaves its temporary file behind, up to the size of a whole
// hive: each save takes away those of this user's processes that no longer run.
void RemoveDeadLeftovers(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const pid_t creator = CreatorOf(entry->d_name);
        if (creator <= 0 || creator == ::getpid() || IsRunning(creator)) continue;
        struct stat st;
        // Not following links, the check looks at the entry itself: only a regular file owned by
        // this user is unlinked.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

void KeepModeAndOwner(int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        // Only root can give the file back to its owner; anyone else keeps it as their own.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        }
    }
    ::fchmod(fd, old.st_mode & 07777);  // after the chown, which drops set-id bits
}

// Makes the rename itself durable. A failure to open or sync the folder is not reported, since the
// rename has already happened.
void SyncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& hostPath, WinError& error) {
    Descriptor fd(OpenRegular(hostPath, O_RDONLY, error));
    if (fd.get() < 0) return std::nullopt;
    std::string contents;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = WinErrorFromErrno(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    error = kErrorSuccess;
    return contents;
}

WinError ReplaceFileAtomically(const std::string& hostPath, std::string_view contents) {
    std::string target = hostPath;
    struct stat old;
    // lstat sees a symbolic link as a link and not as its target.
    bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        char resolved[PATH_MAX];
        // realpath resolves the whole chain of links. The temporary file therefore goes into the
        // target's own folder, and the rename replaces the target rather than the link.
        if (!::realpath(target.c_str(), resolved)) return kErrorAccessDenied;  // dangling link
        target = resolved;
        exists = ::lstat(target.c_str(), &old) == 0;
    }
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0)) return kErrorAccessDenied;
    // When lstat failed, a missing file is created new and any other failure is reported.
    if (!exists && errno != ENOENT) return WinErrorFromErrno(errno);

    const std::string folder = FolderOf(target);
    RemoveDeadLeftovers(folder);
    std::string temporary;
    Descriptor fd(CreateTemporary(folder, temporary));
    if (fd.get() < 0) return errno == ENOENT ? kErrorPathNotFound : WinErrorFromErrno(errno);
    int err = WriteAll(fd.get(), contents);
    // Each step runs only when all steps before it succeeded. On any failure the temporary file is
    // removed and the target is left untouched.
    if (err == 0 && exists) KeepModeAndOwner(fd.get(), old);
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    // close can report a delayed write error, so its result is checked before the rename.
    if (err == 0 && ::close(fd.release()) != 0) err = errno;
    if (err == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return WinErrorFromErrno(err);
    }
    SyncFolder(folder);
    return kErrorSuccess;
}

WinError AppendToFile(const std::string& hostPath, std::string_view contents) {
    WinError error = kErrorSuccess;
    Descriptor fd(OpenRegular(hostPath, O_WRONLY | O_APPEND | O_CREAT, error));
    // With O_CREAT a missing file is made, so a file-not-found error means a folder on the path is
    // missing and is reported as path not found.
    if (fd.get() < 0) return error == kErrorFileNotFound ? kErrorPathNotFound : error;
    int err = WriteAll(fd.get(), contents);
    return err == 0 ? kErrorSuccess : WinErrorFromErrno(err);
}

}  // namespace kw::platform
