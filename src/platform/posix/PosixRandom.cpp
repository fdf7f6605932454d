#include "platform/posix/PosixRandom.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kw::platform {
namespace {

// Kernels before getrandom(2) still have the device.
bool FillFromDevice(std::uint8_t* data, std::size_t length) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    while (length > 0) {
        ssize_t n = ::read(fd, data, length);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

void FillFromKernel(std::uint8_t* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::getrandom(data, length, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (FillFromDevice(data, length)) return;
            // Overwriting "securely" with predictable bytes would be a lie.
            std::fputs("kehrwisch: no random numbers from the system\n", stderr);
            std::abort();
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

constexpr std::size_t kLargestPooledRequest = 256;

}  // namespace

void PosixRandom::Fill(std::uint8_t* data, std::size_t length) {
    if (length == 0) return;  // an empty file's buffer may be no buffer at all
    if (length > kLargestPooledRequest) return FillFromKernel(data, length);
    if (poolLeft_ < length) {
        FillFromKernel(pool_.data(), pool_.size());
        poolLeft_ = pool_.size();
    }
    // Taken from the end and wiped, so that no byte is ever handed out twice.
    std::uint8_t* taken = pool_.data() + poolLeft_ - length;
    std::memcpy(data, taken, length);
    std::memset(taken, 0, length);
    poolLeft_ -= length;
}

}  // namespace kw::platform
