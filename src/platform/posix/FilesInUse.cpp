#include "platform/posix/FilesInUse.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <tuple>

namespace kw::platform {
namespace {

using std::chrono::steady_clock;

constexpr auto kShortestAge = std::chrono::seconds(1);
constexpr int kAgePerReadingTime = 10;

// A whole decimal number (a process or descriptor folder), else -1.
long NumberOf(const char* name) {
    long value = -1;
    const char* end = name + std::char_traits<char>::length(name);
    const auto [stop, error] = std::from_chars(name, end, value);
    return error == std::errc() && stop == end ? value : -1;
}

// What an open descriptor refers to, as cached: a network or FUSE file system whose server hangs
// must not hang the deletion.
bool StatOpenFile(int folderFd, const char* name, dev_t& device, ino_t& inode) {
    struct statx status;
    if (::statx(folderFd, name, AT_STATX_DONT_SYNC, STATX_TYPE | STATX_INO, &status) != 0)
        return false;
    if (!S_ISREG(status.stx_mode)) return false;
    device = makedev(status.stx_dev_major, status.stx_dev_minor);
    inode = static_cast<ino_t>(status.stx_ino);
    return true;
}

}  // namespace

bool FilesInUse::Holder::operator<(const Holder& other) const {
    return std::tie(device, inode) < std::tie(other.device, other.inode);
}

FilesInUse::FilesInUse(std::string procRoot) : procRoot_(std::move(procRoot)) {}

bool FilesInUse::IsInUse(const struct stat& status) {
    return IsInUse(status.st_mode, status.st_dev, status.st_ino);
}

bool FilesInUse::IsInUse(mode_t mode, dev_t device, ino_t inode) {
    if (!S_ISREG(mode)) return false;
    std::lock_guard lock(mutex_);
    if (!read_ || steady_clock::now() - readAt_ > maxAge_) ReadTable();
    const Holder key{device, inode, 0, 0};
    const auto [first, last] = std::equal_range(holders_.begin(), holders_.end(), key);
    return std::any_of(first, last, [&](const Holder& holder) { return StillHolds(holder); });
}

void FilesInUse::ReadTable() {
    const auto start = steady_clock::now();
    holders_.clear();
    if (DIR* proc = ::opendir(procRoot_.c_str())) {
        const pid_t self = ::getpid();
        while (const dirent* entry = ::readdir(proc)) {
            const long pid = NumberOf(entry->d_name);
            if (pid > 0 && pid != self) AddHolders(static_cast<pid_t>(pid));
        }
        ::closedir(proc);
    }
    std::sort(holders_.begin(), holders_.end());
    read_ = true;
    readAt_ = steady_clock::now();
    maxAge_ =
        std::max<steady_clock::duration>(kShortestAge, (readAt_ - start) * kAgePerReadingTime);
}

void FilesInUse::AddHolders(pid_t pid) {
    const std::string folder = procRoot_ + "/" + std::to_string(pid) + "/fd";
    // Processes of other users cannot be looked at; they are not this user's to protect.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    DIR* fds = ::fdopendir(folderFd);
    if (!fds) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(fds)) {
        const long fd = NumberOf(entry->d_name);
        Holder holder{0, 0, pid, static_cast<int>(fd)};
        if (fd >= 0 && StatOpenFile(folderFd, entry->d_name, holder.device, holder.inode))
            holders_.push_back(holder);
    }
    ::closedir(fds);
}

bool FilesInUse::StillHolds(const Holder& holder) const {
    const std::string path =
        procRoot_ + "/" + std::to_string(holder.pid) + "/fd/" + std::to_string(holder.fd);
    dev_t device = 0;
    ino_t inode = 0;
    return StatOpenFile(AT_FDCWD, path.c_str(), device, inode) && device == holder.device &&
           inode == holder.inode;
}

}  // namespace kw::platform
