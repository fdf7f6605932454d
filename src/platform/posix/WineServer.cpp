#include "platform/posix/WineServer.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace kw::platform {
namespace {

std::string Hex(unsigned long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llx", value);
    return buffer;
}

// The start of a small file ("" when it cannot be read).
std::string ReadStart(const std::string& path, int extraFlags = 0) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0) return "";
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    close(fd);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
}

// Debian's Wine names its server's parent directory in this file; it stays after the server
// ends, so only the lock tells whether one runs.
std::string DebianServerParent(const std::string& prefixPath) {
    std::string name = ReadStart(prefixPath + "/wineserver", O_NOFOLLOW);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
        name.pop_back();
    // A bare directory name only: the file must not lead us elsewhere.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return "";
    return name;
}

bool LockHeld(const std::string& serverDir, WineServerState& state) {
    int fd = open((serverDir + "/lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 1;
    int result = fcntl(fd, F_GETLK, &probe);
    int error = errno;
    close(fd);
    if (result == 0) {
        if (probe.l_type == F_UNLCK) return false;
        state = {true, probe.l_pid > 0 ? static_cast<long>(probe.l_pid) : 0, serverDir};
        return true;
    }
    struct stat st;
    if (error == ENOLCK && lstat((serverDir + "/socket").c_str(), &st) == 0) {
        state = {true, 0, serverDir};
        return true;
    }
    return false;
}

// The working folder of each wineserver is its server folder; it knows where that is even when
// this program looks in other temp folders than the one the server was started with.
bool ServerProcessRuns(const std::string& serverName, WineServerState& state) {
    std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
    if (!proc) return false;
    const std::string ending = "/" + serverName;
    while (const dirent* entry = readdir(proc.get())) {
        const std::string_view name = entry->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const std::string process = "/proc/" + std::string(name);
        struct stat st;
        if (stat(process.c_str(), &st) != 0 || st.st_uid != getuid()) continue;
        if (!ReadStart(process + "/comm").starts_with("wineserver")) continue;
        char cwd[PATH_MAX];
        const ssize_t n = readlink((process + "/cwd").c_str(), cwd, sizeof cwd - 1);
        if (n <= 0) continue;
        const std::string_view folder(cwd, static_cast<std::size_t>(n));
        if (!folder.ends_with(ending)) continue;
        state = {true, std::stol(std::string(name)), std::string(folder)};
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> WineTempFolders(const std::string& tmpdir) {
    std::vector<std::string> folders;
    if (!tmpdir.empty() && tmpdir.front() == '/') {
        std::string folder = tmpdir;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (folder != "/tmp") folders.push_back(folder);
    }
    folders.push_back("/tmp");
    return folders;
}

WineServerState FindWineServer(const std::string& prefixPath,
                               const std::vector<std::string>& tempFolders) {
    WineServerState state;
    struct stat st;
    if (stat(prefixPath.c_str(), &st) != 0) return state;
    // Wine prints dev and ino in hex; a 32-bit build's high/low halves print the same digits.
    std::string serverName = "server-" + Hex(static_cast<unsigned long long>(st.st_dev)) + "-" +
                             Hex(static_cast<unsigned long long>(st.st_ino));
    std::vector<std::string> dirs = {prefixPath + "/.wineserver/" + serverName};
    const std::string debianParent = DebianServerParent(prefixPath);
    for (const std::string& temp : tempFolders) {
        dirs.push_back(temp + "/.wine-" + std::to_string(getuid()) + "/" + serverName);
        if (!debianParent.empty()) dirs.push_back(temp + "/" + debianParent + "/" + serverName);
    }
    for (const std::string& dir : dirs)
        if (LockHeld(dir, state)) return state;
    ServerProcessRuns(serverName, state);
    return state;
}

}  // namespace kw::platform
