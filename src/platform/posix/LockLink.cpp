#include "platform/posix/LockLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <limits.h>
#include <netinet/in.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace kw::platform {
namespace {

bool IsProcessRunning(long pid) {
    if (pid <= 0) return false;
    // EPERM: the process exists but belongs to someone else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

/// An address of the loopback net or of one of this machine's interfaces. The Mozilla programs
/// write the address their host name resolves to, which on most systems is a loopback one.
bool IsThisMachine(const std::string& address) {
    in_addr wanted{};
    if (::inet_pton(AF_INET, address.c_str(), &wanted) != 1) return false;
    if ((ntohl(wanted.s_addr) >> 24) == 127) return true;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (const ifaddrs* i = interfaces; i != nullptr && !found; i = i->ifa_next) {
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* own = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        found = own->sin_addr.s_addr == wanted.s_addr;
    }
    ::freeifaddrs(interfaces);
    return found;
}

}  // namespace

std::optional<LockLinkTarget> ParseLockLink(const std::string& target) {
    const std::size_t colon = target.rfind(":+");
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    LockLinkTarget parsed{target.substr(0, colon), 0};
    const char* first = target.data() + colon + 2;
    const char* last = target.data() + target.size();
    const auto [end, error] = std::from_chars(first, last, parsed.pid);
    if (error != std::errc() || end != last || first == last || parsed.pid <= 0)
        return std::nullopt;
    return parsed;
}

std::optional<LockHolder> LockLinkHolder(const std::string& hostPath) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(hostPath.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    const auto target = ParseLockLink(std::string(buffer, static_cast<std::size_t>(length)));
    if (!target) return std::nullopt;
    if (!IsThisMachine(target->address)) return LockHolder{target->pid, target->address};
    if (!IsProcessRunning(target->pid)) return std::nullopt;
    return LockHolder{target->pid, ""};
}

std::optional<LockHolder> RecordLockHolder(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
    ::close(fd);
    if (!asked || probe.l_type == F_UNLCK) return std::nullopt;
    return LockHolder{static_cast<long>(probe.l_pid), ""};
}

}  // namespace kw::platform
