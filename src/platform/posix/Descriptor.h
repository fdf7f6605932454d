#pragma once
// A file descriptor closed at the end of its scope, and writing all of a buffer to one.

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace kw::platform {

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    /// Hands the descriptor on; this object no longer closes it.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

/// Writes all of `data`, going on after interrupted or partial writes; 0 or the errno.
inline int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace kw::platform
