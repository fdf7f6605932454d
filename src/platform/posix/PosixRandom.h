#pragma once
// Random bytes from the kernel's cryptographically secure generator.

#include "platform/Clock.h"

namespace kw::platform {

class PosixRandom : public RandomSource {
  public:
    /// Never returns weak bytes: when the kernel gives none at all the process ends.
    void Fill(std::uint8_t* data, std::size_t length) override;
};

}  // namespace kw::platform
