/*
 * Opens TCP connections and measures how quickly a host can be reached, using the host's sockets.
 * Resolve keeps only the first address getaddrinfo gives, in an AddressList that frees the result
 * on every return. ConnectTo does a non-blocking connect bounded by a poll wait, and Connect wraps
 * the resulting descriptor in PosixStreamSocket, which owns and closes it. Ping tries an
 * unprivileged ICMP echo first and falls back to timing a TCP connect to the given port. NewLoop
 * gives each caller a fresh PollSocketLoop.
 */
#include "platform/posix/PosixNetwork.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/posix/Descriptor.h"
#include "platform/posix/PollSocketLoop.h"

namespace kw::platform {
namespace {

// Total time IcmpEcho waits for a reply, shared across all passes of its receive loop.
constexpr int kEchoTimeoutMs = 500;
// Connect timeout for Ping's TCP fallback.
constexpr int kReachTimeoutMs = 1000;
constexpr int kEchoDataBytes = 32;
constexpr int kEchoTimeToLive = 255;

using SteadyClock = std::chrono::steady_clock;

// Truncated to whole milliseconds: 1.9 ms elapsed gives 1.
int MillisecondsSince(SteadyClock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count());
}

// Owns the getaddrinfo result, so the early returns in ConnectTo and IcmpEcho free it too.
struct AddressList {
    addrinfo* first = nullptr;
    ~AddressList() {
        if (first) ::freeaddrinfo(first);
    }
};

/// The first address of `host` (a numeric address is taken as it is, without a lookup).
bool Resolve(std::string_view host, int family, int port, AddressList& list, std::string& error) {
    // SOCK_STREAM keeps one entry per address; AI_NUMERICSERV applies because the service is
    // always the decimal port from std::to_string (IcmpEcho passes 0, giving "0").
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    const std::string name(host);
    const std::string service = std::to_string(port);
    const int rc = ::getaddrinfo(name.c_str(), service.c_str(), &hints, &list.first);
    if (rc == 0 && list.first) return true;
    error = "host \"" + name + "\" not found: " + ::gai_strerror(rc);
    return false;
}

/// Waits until `fd` is ready for `events`; false on timeout or error.
bool WaitFor(int fd, short events, int timeoutMs) {
    // Ready also covers POLLERR and POLLHUP, which is why ConnectTo still reads SO_ERROR after the
    // wait.
    pollfd entry{fd, events, 0};
    for (;;) {
        const int rc = ::poll(&entry, 1, timeoutMs);
        // A signal restarts the poll with the full timeout again.
        if (rc < 0 && errno == EINTR) continue;
        return rc > 0;
    }
}

// Owns `fd_` and closes it on destruction; every socket made in this file is non-blocking, so Send
// and Receive report WouldBlock instead of waiting.
class PosixStreamSocket : public StreamSocket {
  public:
    explicit PosixStreamSocket(int fd) : fd_(fd) {}
    ~PosixStreamSocket() override { ::close(fd_); }

    int Handle() const override { return fd_; }

    SocketIo Send(const char* data, std::size_t length) override {
        for (;;) {
            // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE failure instead of a
            // SIGPIPE; `n` may be less than `length`, and the caller sends the rest.
            const ssize_t n = ::send(fd_, data, length, MSG_NOSIGNAL);
            if (n >= 0) return {SocketIo::Status::Done, static_cast<std::size_t>(n)};
            if (errno == EINTR) continue;
            return {Blocked() ? SocketIo::Status::WouldBlock : SocketIo::Status::Failed, 0};
        }
    }

    SocketIo Receive(char* data, std::size_t capacity) override {
        for (;;) {
            const ssize_t n = ::recv(fd_, data, capacity, 0);
            if (n > 0) return {SocketIo::Status::Done, static_cast<std::size_t>(n)};
            // Zero bytes from recv means the peer shut down its side in order.
            if (n == 0) return {SocketIo::Status::Closed, 0};
            if (errno == EINTR) continue;
            return {Blocked() ? SocketIo::Status::WouldBlock : SocketIo::Status::Failed, 0};
        }
    }

    // Half-close: the peer sees end of stream while this side can still receive.
    void ShutdownSending() override { ::shutdown(fd_, SHUT_WR); }
    void ShutdownBoth() override { ::shutdown(fd_, SHUT_RDWR); }

  private:
    // Reads errno, so it must run straight after the failed call, before anything else can change
    // errno.
    static bool Blocked() { return errno == EAGAIN || errno == EWOULDBLOCK; }

    int fd_;
};

/// A non-blocking TCP socket connected to the first address of `host`, or -1.
int ConnectTo(std::string_view host, int port, int timeoutMs, std::string& error) {
    AddressList list;
    if (!Resolve(host, AF_UNSPEC, port, list, error)) return -1;
    const addrinfo& address = *list.first;
    // Descriptor closes the socket on each early return; release hands ownership to the caller
    // only on success.
    Descriptor fd(::socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Closing resets the connection at once, as an aborted download must.
    const linger immediately{1, 0};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_LINGER, &immediately, sizeof immediately);
    // A non-blocking connect usually fails with EINPROGRESS; an immediate success skips the wait.
    if (::connect(fd.get(), address.ai_addr, address.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            error = std::strerror(errno);
            return -1;
        }
        if (!WaitFor(fd.get(), POLLOUT, timeoutMs)) {
            error = "connection timed out";
            return -1;
        }
        // SO_ERROR holds the outcome of the pending connect; if getsockopt itself fails, its errno
        // is reported instead.
        int status = 0;
        socklen_t size = sizeof status;
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &status, &size) != 0) status = errno;
        if (status != 0) {
            error = std::strerror(status);
            return -1;
        }
    }
    return fd.release();
}

/// One ICMP echo through an unprivileged datagram socket: the round trip in milliseconds, or
/// nothing when the system allows no such socket or no reply comes.
std::optional<int> IcmpEcho(std::string_view host) {
    AddressList list;
    std::string error;
    if (!Resolve(host, AF_INET, 0, list, error)) return std::nullopt;
    // A datagram ICMP socket needs no privileges where the system permits it; if not, returning
    // nothing lets Ping fall back to TCP.
    Descriptor fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (fd.get() < 0) return std::nullopt;
    const int ttl = kEchoTimeToLive;
    ::setsockopt(fd.get(), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);

    // The kernel fills in the identifier and the checksum of a datagram echo.
    unsigned char request[sizeof(icmphdr) + kEchoDataBytes] = {};
    icmphdr header{};
    header.type = ICMP_ECHO;
    // The sequence number is stored in network byte order.
    header.un.echo.sequence = htons(1);
    std::memcpy(request, &header, sizeof header);
    std::memset(request + sizeof header, 'A', kEchoDataBytes);

    const auto start = SteadyClock::now();
    if (::sendto(fd.get(), request, sizeof request, 0, list.first->ai_addr,
                 list.first->ai_addrlen) < 0)
        return std::nullopt;
    // Each pass takes the remaining budget from `start`: after 120 ms the wait is at most 380 ms;
    // short reads, failed reads and other ICMP types are skipped without resetting the budget.
    for (;;) {
        const int waited = MillisecondsSince(start);
        if (waited >= kEchoTimeoutMs || !WaitFor(fd.get(), POLLIN, kEchoTimeoutMs - waited))
            return std::nullopt;
        unsigned char reply[512];
        const ssize_t n = ::recv(fd.get(), reply, sizeof reply, 0);
        icmphdr answer{};
        if (n < static_cast<ssize_t>(sizeof answer)) continue;
        std::memcpy(&answer, reply, sizeof answer);
        if (answer.type != ICMP_ECHOREPLY) continue;
        // The round trip is measured from just before sendto, so name resolution is not counted.
        return MillisecondsSince(start);
    }
}

}  // namespace

std::unique_ptr<StreamSocket> PosixNetwork::Connect(std::string_view host, int port, int timeoutMs,
                                                    std::string& error) {
    const int fd = ConnectTo(host, port, timeoutMs, error);
    // ConnectTo has already set `error`.
    if (fd < 0) return nullptr;
    return std::make_unique<PosixStreamSocket>(fd);
}

std::optional<int> PosixNetwork::Ping(std::string_view host, int tcpPort) {
    if (auto roundTrip = IcmpEcho(host)) return roundTrip;
    // Where ICMP is not allowed (or filtered), the server's own port answering counts.
    const auto start = SteadyClock::now();
    std::string error;
    // The connection is only timed; Descriptor closes it at once, and the zero linger set in
    // ConnectTo turns the close into a reset.
    const Descriptor fd(ConnectTo(host, tcpPort, kReachTimeoutMs, error));
    if (!fd.ok()) return std::nullopt;
    return MillisecondsSince(start);
}

std::unique_ptr<SocketLoop> PosixNetwork::NewLoop() { return std::make_unique<PollSocketLoop>(); }

}  // namespace kw::platform
