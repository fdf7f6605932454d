#pragma once
// The host's clock and time zone.

#include "platform/Clock.h"

namespace kw::platform {

class PosixClock : public Clock {
  public:
    std::int64_t Now() override;
    /// The zero date (30.12.1899) for a moment the host cannot convert.
    LocalDateTime ToLocal(std::int64_t unixSeconds) override;
    std::int64_t FromLocal(const LocalDateTime& local) override;
};

}  // namespace kw::platform
