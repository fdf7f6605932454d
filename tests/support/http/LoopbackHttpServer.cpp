/*
 * Serves scripted HTTP replies on loopback. The constructor binds the socket and starts an accept
 * thread, and each accepted connection gets a thread that reads the request head, records it and
 * sends the reply registered for its target. replies_, requests_ and connections_ are shared
 * between threads under mutex_. Stopping writes one byte to a pipe that is never drained, so every
 * wait in every thread sees it and ends.
 */
#include "support/http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace kw::test {
namespace {

// A head that reaches this size without its blank line stops being read, but it is still recorded
// and answered.
constexpr std::size_t kHeadLimit = 64 * 1024;

/// Waits for `fd` to become readable or the stop pipe to be written; false on stop.
bool WaitReadable(int fd, int wakeFd, int timeoutMs) {
    // Returns true only when fd is readable and the pipe is not. A timeout also gives false, and
    // EINTR retries.
    pollfd entries[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int rc = ::poll(entries, 2, timeoutMs);
        if (rc < 0 && errno == EINTR) continue;
        return rc > 0 && entries[1].revents == 0;
    }
}

}  // namespace

// Without the length, the client can find the body's end only by the close.
ScriptedReply ScriptedReply::Ok(const std::string& body, bool withLength) {
    std::string head = "HTTP/1.0 200 OK\r\n";
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return {{head + "Content-Type: application/octet-stream\r\n\r\n" + body}};
}

// Each header line must end in its own CRLF; the final CRLF here ends the head.
ScriptedReply ScriptedReply::Status(const std::string& statusLine, const std::string& headers) {
    return {{statusLine + "\r\n" + headers + "\r\n"}};
}

LoopbackHttpServer::LoopbackHttpServer(int port) {
    // On any failure the constructor returns with listenFd_ at -1, so listening() is false and no
    // thread runs.
    if (::pipe2(wakeFds_, O_CLOEXEC) != 0) return;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    listenFd_ = fd;
    // The port is read back by getsockname, so port 0 gives the port the system chose.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    if (wakeFds_[1] >= 0) (void)!::write(wakeFds_[1], "x", 1);
    // The acceptor is joined first, so connections_ no longer grows while it is walked.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    for (int fd : wakeFds_)
        if (fd >= 0) ::close(fd);
}

std::string LoopbackHttpServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::Serve(const std::string& target, ScriptedReply reply) {
    const std::lock_guard lock(mutex_);
    replies_[target] = std::move(reply);
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackHttpServer::RequestCount(const std::string& target) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(),
                      [&](const std::string& head) { return TargetPath(head) == target; }));
}

std::string LoopbackHttpServer::TargetPath(const std::string& requestHead) {
    const std::size_t start = requestHead.find(' ');
    if (start == std::string::npos) return "";
    std::string target =
        requestHead.substr(start + 1, requestHead.find(' ', start + 1) - start - 1);
    if (const std::size_t scheme = target.find("://"); scheme != std::string::npos) {
        const std::size_t path = target.find('/', scheme + 3);
        target = path == std::string::npos ? "/" : target.substr(path);
    }
    return target;
}

void LoopbackHttpServer::AcceptLoop() {
    while (WaitReadable(listenFd_, wakeFds_[0], -1)) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connectionCount_;
        const std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] {
            ServeConnection(fd);
            ::close(fd);
        });
    }
}

void LoopbackHttpServer::ServeConnection(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kHeadLimit) {
        if (!WaitReadable(fd, wakeFds_[0], -1)) return;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;  // a reachability check connects and goes
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // This 404 is used when no reply is registered. The match is exact, query included, and the
    // reply is copied, so a later Serve does not change it.
    ScriptedReply reply = ScriptedReply::Status("HTTP/1.0 404 Not Found");
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(head);
        if (auto it = replies_.find(TargetPath(head)); it != replies_.end()) reply = it->second;
    }
    for (std::size_t i = 0; i < reply.pieces.size(); ++i) {
        // Pauses fall only between pieces, and a stop during a pause ends the reply.
        if (i > 0 && !Pause(reply.pauseMs)) return;
        if (!SendAll(fd, reply.pieces[i].data(), reply.pieces[i].size())) return;
    }
    std::string pattern(256 * 1024, '\0');
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>('a' + i % 26);
    // Example: 600000 bytes go out as 262144, 262144 and 75712.
    for (std::uint64_t left = reply.generatedBytes; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, pattern.size()));
        if (!SendAll(fd, pattern.data(), n)) return;
        left -= n;
    }
    if (reply.keepOpen) WaitForClose(fd);
}

bool LoopbackHttpServer::SendAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE.
        const ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || stopping_) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool LoopbackHttpServer::Pause(int milliseconds) {
    pollfd wake{wakeFds_[0], POLLIN, 0};
    // Zero ready descriptors means the full pause passed without a stop; an error also gives
    // false.
    return ::poll(&wake, 1, milliseconds) == 0;
}

void LoopbackHttpServer::WaitForClose(int fd) {
    char buffer[4096];
    while (WaitReadable(fd, wakeFds_[0], -1))
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
}

}  // namespace kw::test
