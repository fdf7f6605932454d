#include "platform/posix/WineServer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace kw::platform {
namespace {

std::string Hex(unsigned long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llx", value);
    return buffer;
}

// Debian's Wine names its server's parent directory in this file; it stays after the server
// ends, so only the lock tells whether one runs.
std::string DebianServerParent(const std::string& prefixPath) {
    int fd = open((prefixPath + "/wineserver").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return "";
    char buffer[256];
    ssize_t n = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (n <= 0) return "";
    std::string name(buffer, static_cast<std::size_t>(n));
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

}  // namespace

WineServerState FindWineServer(const std::string& prefixPath, const std::string& tmpBase) {
    WineServerState state;
    struct stat st;
    if (stat(prefixPath.c_str(), &st) != 0) return state;
    // Wine prints dev and ino in hex; a 32-bit build's high/low halves print the same digits.
    std::string serverName = "server-" + Hex(static_cast<unsigned long long>(st.st_dev)) + "-" +
                             Hex(static_cast<unsigned long long>(st.st_ino));
    std::vector<std::string> dirs = {
        tmpBase + "/.wine-" + std::to_string(getuid()) + "/" + serverName,
        prefixPath + "/.wineserver/" + serverName,
    };
    std::string debianParent = DebianServerParent(prefixPath);
    if (!debianParent.empty()) dirs.push_back(tmpBase + "/" + debianParent + "/" + serverName);
    for (const std::string& dir : dirs)
        if (LockHeld(dir, state)) return state;
    return state;
}

}  // namespace kw::platform
