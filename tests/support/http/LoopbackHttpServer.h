#pragma once
// A tiny HTTP server on 127.0.0.1 for the download client's tests and benchmark: each address
// gets a scripted reply (pieces sent with pauses between them, then a close or a connection
// kept open), every request head is recorded. It runs on threads of its own from construction
// to destruction; each connection is served by its own thread.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kw::test {

struct ScriptedReply {
    std::vector<std::string> pieces;   ///< sent one after another
    int pauseMs = 0;                   ///< between two pieces
    std::uint64_t generatedBytes = 0;  ///< after the pieces, this many bytes of a fixed pattern
    bool keepOpen = false;             ///< afterwards wait for the client to close

    /// "HTTP/1.0 200 OK" with the body, with or without its Content-Length.
    static ScriptedReply Ok(const std::string& body, bool withLength = true);
    /// A reply with this status line and further header lines, and an empty body.
    static ScriptedReply Status(const std::string& statusLine, const std::string& headers = "");
};

class LoopbackHttpServer {
  public:
    /// Listens on 127.0.0.1:`port` (0: a free port).
    explicit LoopbackHttpServer(int port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool listening() const { return listenFd_ >= 0; }
    int port() const { return port_; }
    /// "http://127.0.0.1:<port>"
    std::string Address() const;

    /// The reply to requests for `target` (path and query; an absolute address in the request
    /// line counts by its path). Other targets get "404 Not Found".
    void Serve(const std::string& target, ScriptedReply reply);
    /// The request heads received so far, in order.
    std::vector<std::string> Requests() const;
    /// How many connections were accepted (with a request or without, as a reachability check
    /// makes them).
    int Connections() const { return connectionCount_; }
    /// How many requests named `target`.
    int RequestCount(const std::string& target) const;

    /// The path and query of a request line's target ("http://h:1/x?y" gives "/x?y").
    static std::string TargetPath(const std::string& requestHead);

  private:
    void AcceptLoop();
    void ServeConnection(int fd);
    bool SendAll(int fd, const char* data, std::size_t length);
    bool Pause(int milliseconds);
    void WaitForClose(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    int wakeFds_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::atomic<int> connectionCount_{0};
    mutable std::mutex mutex_;
    std::map<std::string, ScriptedReply> replies_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace kw::test
