/*
 * Opens a regular file for overwriting in place. The caller's HostEntry holds the status taken
 * before the open, and Refusal and the owner check decide from it. The open does not follow a
 * link, and fstat then confirms that the descriptor is the same device and inode that passed those
 * checks. PosixOverwriteFile owns the descriptor; after Close, every call returns
 * kErrorInvalidHandle. OpensForWriting is the same open without O_DSYNC, used only as a probe.
 */
#include "platform/posix/PosixOverwriteFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/Descriptor.h"

namespace kw::platform {
namespace {

// O_NONBLOCK keeps a FIFO swapped in after the lstat from blocking the open.
constexpr int kOpenFlags = O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;

class PosixOverwriteFile : public OverwriteFile {
  public:
    // `size_` is the size at open time; writes do not update it.
    PosixOverwriteFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~PosixOverwriteFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    PosixOverwriteFile(const PosixOverwriteFile&) = delete;
    PosixOverwriteFile& operator=(const PosixOverwriteFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    WinError Write(const std::uint8_t* data, std::size_t length) override {
        if (fd_ < 0) return kErrorInvalidHandle;
        // WriteAll gives 0 on success or an errno value.
        const int err = WriteAll(fd_, {reinterpret_cast<const char*>(data), length});
        return err == 0 ? kErrorSuccess : WinErrorFromErrno(err);
    }

    WinError Flush() override {
        if (fd_ < 0) return kErrorInvalidHandle;
        return ::fdatasync(fd_) == 0 ? kErrorSuccess : WinErrorFromErrno(errno);
    }

    WinError SeekToStart() override {
        if (fd_ < 0) return kErrorInvalidHandle;
        // lseek returns the new offset, so 0 means the start was reached.
        return ::lseek(fd_, 0, SEEK_SET) == 0 ? kErrorSuccess : WinErrorFromErrno(errno);
    }

    WinError Close() override {
        if (fd_ < 0) return kErrorInvalidHandle;
        int result = ::close(fd_);
        // Cleared even when close fails, so the destructor never closes the number a second time.
        fd_ = -1;
        return result == 0 ? kErrorSuccess : WinErrorFromErrno(errno);
    }

  private:
    int fd_;
    std::uint64_t size_;
};

// Why an entry must not be overwritten, or "" when it may.
std::string Refusal(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) return "is a symbolic link";
    if (S_ISDIR(status.st_mode)) return "is a folder";
    if (!S_ISREG(status.st_mode)) return "is not a regular file";
    // Two names for one file give "has 2 hard links".
    if (status.st_nlink != 1) return "has " + std::to_string(status.st_nlink) + " hard links";
    return "";
}

bool SameFile(const struct stat& a, const struct stat& b) {
    // Device and inode together identify a file, whatever its name.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::unique_ptr<OverwriteFile> OpenOverwriteFile(const HostEntry& entry, WinError& error,
                                                 std::string& why) {
    why.clear();
    if (!entry.exists) {
        // An existing parent means only the file is missing; otherwise the path itself is.
        error = entry.parentExists ? kErrorFileNotFound : kErrorPathNotFound;
        return nullptr;
    }
    why = Refusal(entry.status);
    if (!why.empty()) {
        error = kErrorAccessDenied;
        return nullptr;
    }
    // Another user's file that happens to be writable (a shared /tmp holds such files) is not
    // this user's to destroy, and its name could not be deleted afterwards anyway.
    if (entry.status.st_uid != ::geteuid()) {
        error = kErrorAccessDenied;
        return nullptr;
    }
    const AtPath at = ToAtPath(entry.path);
    // O_NOFOLLOW makes openat fail with ELOOP when the last part of the path is a link; O_DSYNC
    // makes each write reach the disk before it returns.
    int fd = ::openat(at.folder, at.name, kOpenFlags | O_DSYNC);
    if (fd < 0) {
        error = WinErrorFromErrno(errno);
        if (errno == ELOOP) {
            error = kErrorAccessDenied;
            why = "is a symbolic link";
        }
        return nullptr;
    }
    // The name may have been given to another file since the lstat.
    struct stat opened;
    // If fstat fails or the inode differs, `why` stays empty and becomes "changed while it was
    // opened"; if it is the same file but now refused, Refusal's reason is kept.
    if (::fstat(fd, &opened) != 0 || !SameFile(opened, entry.status) ||
        !(why = Refusal(opened)).empty()) {
        if (why.empty()) why = "changed while it was opened";
        ::close(fd);
        error = kErrorAccessDenied;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // O_NONBLOCK was only for the open; clearing it above lets writes block normally.
    error = kErrorSuccess;
    return std::make_unique<PosixOverwriteFile>(fd, static_cast<std::uint64_t>(opened.st_size));
}

bool OpensForWriting(const HostEntry& entry) {
    if (!entry.exists || !S_ISREG(entry.status.st_mode)) return false;
    const AtPath at = ToAtPath(entry.path);
    // Opened and closed at once: O_WRONLY without O_TRUNC writes nothing.
    int fd = ::openat(at.folder, at.name, kOpenFlags);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace kw::platform
