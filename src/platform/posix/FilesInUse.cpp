#include "platform/posix/FilesInUse.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <tuple>
#include <utility>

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

// What an open descriptor, working folder or root refers to, as cached: a network or FUSE file
// system whose server hangs must not hang the deletion. Only files and folders can be in use.
bool StatUsedEntry(int folderFd, const char* name, dev_t& device, ino_t& inode) {
    struct statx status;
    if (::statx(folderFd, name, AT_STATX_DONT_SYNC, STATX_TYPE | STATX_INO, &status) != 0)
        return false;
    if (!S_ISREG(status.stx_mode) && !S_ISDIR(status.stx_mode)) return false;
    device = makedev(status.stx_dev_major, status.stx_dev_minor);
    inode = static_cast<ino_t>(status.stx_ino);
    return true;
}

// A whole file of /proc, read by its descriptor (its size says nothing).
std::string ReadProcFile(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// The device ("fd:01", hexadecimal) and inode of a line of /proc/<pid>/maps
// ("start-end perms offset dev inode path"); false for a mapping of no file.
bool ParseMapping(std::string_view line, dev_t& device, ino_t& inode) {
    std::string_view fields[5];
    for (std::string_view& field : fields) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) return false;
        line.remove_prefix(start);
        const std::size_t end = line.find(' ');
        field = line.substr(0, end);
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    }
    const std::string_view dev = fields[3];
    const std::size_t colon = dev.find(':');
    unsigned major = 0, minor = 0;
    unsigned long long number = 0;
    if (colon == std::string_view::npos ||
        std::from_chars(dev.data(), dev.data() + colon, major, 16).ec != std::errc() ||
        std::from_chars(dev.data() + colon + 1, dev.data() + dev.size(), minor, 16).ec !=
            std::errc() ||
        std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), number).ec !=
            std::errc() ||
        number == 0)
        return false;
    device = makedev(major, minor);
    inode = static_cast<ino_t>(number);
    return true;
}

// Calls `visit(device, inode)` for each mapped file of a process until it answers false.
template <typename Visit>
void ForEachMapping(const std::string& processFolder, Visit visit) {
    const std::string maps = ReadProcFile(processFolder + "/maps");
    std::string_view rest = maps;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        dev_t device = 0;
        ino_t inode = 0;
        if (ParseMapping(line, device, inode) && !visit(device, inode)) return;
    }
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
    if (!S_ISREG(mode) && !S_ISDIR(mode)) return false;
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
    const std::string processFolder = procRoot_ + "/" + std::to_string(pid);
    AddOpenFiles(pid, processFolder);
    AddFolders(pid, processFolder);
    AddMappings(pid, processFolder);
}

void FilesInUse::AddOpenFiles(pid_t pid, const std::string& processFolder) {
    // Processes of other users cannot be looked at; they are not this user's to protect.
    const int folderFd =
        ::open((processFolder + "/fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    DIR* fds = ::fdopendir(folderFd);
    if (!fds) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(fds)) {
        const long fd = NumberOf(entry->d_name);
        Holder holder{0, 0, pid, static_cast<int>(fd)};
        if (fd >= 0 && StatUsedEntry(folderFd, entry->d_name, holder.device, holder.inode))
            holders_.push_back(holder);
    }
    ::closedir(fds);
}

// A program's temp folder is mostly not held open: it works in it. Its working folder (and the
// root it was confined to) is in use as long as it runs.
void FilesInUse::AddFolders(pid_t pid, const std::string& processFolder) {
    for (const auto& [name, kind] :
         {std::pair{"/cwd", kWorkingFolder}, std::pair{"/root", kRoot}}) {
        Holder holder{0, 0, pid, kind};
        if (StatUsedEntry(AT_FDCWD, (processFolder + name).c_str(), holder.device, holder.inode))
            holders_.push_back(holder);
    }
}

// A file mapped into a process (a library it loaded, a database it maps) is in use though its
// descriptor may be closed long since.
void FilesInUse::AddMappings(pid_t pid, const std::string& processFolder) {
    Holder last{0, 0, pid, kMapping};
    ForEachMapping(processFolder, [&](dev_t device, ino_t inode) {
        // A file is mapped in several pieces, one line each, one after the other.
        if (device == last.device && inode == last.inode) return true;
        last = Holder{device, inode, pid, kMapping};
        holders_.push_back(last);
        return true;
    });
}

bool FilesInUse::StillHolds(const Holder& holder) const {
    const std::string process = procRoot_ + "/" + std::to_string(holder.pid);
    if (holder.fd == kMapping) {
        bool mapped = false;
        ForEachMapping(process, [&](dev_t device, ino_t inode) {
            mapped = device == holder.device && inode == holder.inode;
            return !mapped;
        });
        return mapped;
    }
    const std::string path = holder.fd == kWorkingFolder ? process + "/cwd"
                             : holder.fd == kRoot        ? process + "/root"
                                                  : process + "/fd/" + std::to_string(holder.fd);
    dev_t device = 0;
    ino_t inode = 0;
    return StatUsedEntry(AT_FDCWD, path.c_str(), device, inode) && device == holder.device &&
           inode == holder.inode;
}

}  // namespace kw::platform
