#pragma once
// Time and randomness, behind interfaces so that tests can set them.

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace kw::platform {

/// A local date-time, whole seconds.
struct LocalDateTime {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
  public:
    virtual ~Clock() = default;
    /// Seconds since 1970 UTC.
    virtual std::int64_t Now() = 0;
    /// The local date-time of a moment (the host's time zone).
    virtual LocalDateTime ToLocal(std::int64_t unixSeconds) = 0;
    /// The moment of a local date-time.
    virtual std::int64_t FromLocal(const LocalDateTime& local) = 0;
};

/// Cryptographically secure random bytes.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void Fill(std::uint8_t* data, std::size_t length) = 0;
    /// A uniform number in [low, high].
    std::uint32_t Uniform(std::uint32_t low, std::uint32_t high);
};

}  // namespace kw::platform
