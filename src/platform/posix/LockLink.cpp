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

/// The machine's own host name, as the Chromium family writes it into its lock link.
bool IsThisHost(const std::string& name) {
    char own[HOST_NAME_MAX + 1] = {};
    if (::gethostname(own, sizeof own - 1) != 0) return false;
    return name == own;
}

/// The process number after the separator: digits only, above 0.
bool ReadPid(const std::string& target, std::size_t from, long& pid) {
    const char* first = target.data() + from;
    const char* last = target.data() + target.size();
    const auto [end, error] = std::from_chars(first, last, pid);
    return error == std::errc() && end == last && first != last && pid > 0;
}

}  // namespace

std::optional<LockLinkTarget> ParseLockLink(const std::string& target) {
    LockLinkTarget parsed;
    const std::size_t colon = target.rfind(":+");
    if (colon != std::string::npos) {
        if (colon == 0 || !ReadPid(target, colon + 2, parsed.pid)) return std::nullopt;
        parsed.address = target.substr(0, colon);
        return parsed;
    }
    // A host name holds no "/" (a link to a file is no lock link).
    const std::size_t dash = target.rfind('-');
    if (dash == std::string::npos || dash == 0 || target.find('/') != std::string::npos ||
        !ReadPid(target, dash + 1, parsed.pid))
        return std::nullopt;
    parsed.address = target.substr(0, dash);
    parsed.byHostName = true;
    return parsed;
}

std::optional<LockHolder> LockLinkHolder(const std::string& hostPath) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(hostPath.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    const auto target = ParseLockLink(std::string(buffer, static_cast<std::size_t>(length)));
    if (!target) return std::nullopt;
    const bool here =
        target->byHostName ? IsThisHost(target->address) : IsThisMachine(target->address);
    if (!here) return LockHolder{target->pid, target->address};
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
