#pragma once
// TCP connections, their readiness notifications and the reachability of a host. The HTTP client
// of the update check builds on these; only platform/ knows how sockets work on the host.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kw::platform {

/// What one send or receive call did.
struct SocketIo {
    enum class Status {
        Done,        ///< `bytes` were moved (a receive: at least one)
        WouldBlock,  ///< nothing now; wait for the next notification
        Closed,      ///< a receive found the end of the stream: the peer has closed
        Failed,      ///< the connection is broken (reset by the peer, for example)
    };
    Status status = Status::Failed;
    std::size_t bytes = 0;
};

/// A connected TCP socket in non-blocking mode. Destroying it closes the connection at once
/// (linger 0: a reset, no lingering half-closed state).
class StreamSocket {
  public:
    virtual ~StreamSocket() = default;
    /// The handle by which a `SocketWatcher` tells this socket's notifications apart.
    virtual int Handle() const = 0;
    virtual SocketIo Send(const char* data, std::size_t length) = 0;
    virtual SocketIo Receive(char* data, std::size_t capacity) = 0;
    virtual void ShutdownSending() = 0;
    virtual void ShutdownBoth() = 0;
};

/// Readiness of sockets, delivered one notification at a time on the thread that owns the
/// watcher: the window's event loop, or a poll loop without a window.
class SocketWatcher {
  public:
    static constexpr unsigned kReadable = 1;  ///< data, the end of the stream or an error
    static constexpr unsigned kWritable = 2;
    using Callback = std::function<void(unsigned ready)>;

    virtual ~SocketWatcher() = default;
    /// Starts or changes watching `handle` for `interest`; replaces an earlier callback. While
    /// a callback runs, no other notification of the same handle is delivered.
    virtual void Watch(int handle, unsigned interest, Callback callback) = 0;
    /// Stops watching; no notification of the handle is delivered after this returns.
    virtual void Unwatch(int handle) = 0;
};

/// A watcher with a loop of its own, for work without a window (and the version query).
class SocketLoop : public SocketWatcher {
  public:
    /// Waits at most `timeoutMs` for notifications and delivers those that are ready. False
    /// when nothing is watched any more.
    virtual bool RunOnce(int timeoutMs) = 0;
};

class Network {
  public:
    virtual ~Network() = default;
    /// Resolves `host` (a dotted address first, else a name lookup, the first address) and
    /// connects to `port` within `timeoutMs`. Nothing, with `error` set, when it cannot.
    virtual std::unique_ptr<StreamSocket> Connect(std::string_view host, int port, int timeoutMs,
                                                  std::string& error) = 0;
    /// Whether `host` answers: an ICMP echo where the system allows unprivileged ones, else (or
    /// when no echo comes back) a TCP connection to `tcpPort`. Any answer counts, however fast;
    /// the round trip in milliseconds, or nothing.
    virtual std::optional<int> Ping(std::string_view host, int tcpPort) = 0;
    /// A poll loop of its own for sockets of this network.
    virtual std::unique_ptr<SocketLoop> NewLoop() = 0;
};

}  // namespace kw::platform
