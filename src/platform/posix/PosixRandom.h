#pragma once
// Random bytes from the kernel's cryptographically secure generator.

#include <array>
#include <cstddef>

#include "platform/Clock.h"

namespace kw::platform {

class PosixRandom : public RandomSource {
  public:
    /// Never returns weak bytes: when the kernel gives none at all the process ends.
    void Fill(std::uint8_t* data, std::size_t length) override;

  private:
    /// Small requests (a random name takes a dozen) are served from a pool drawn in one call:
    /// one system call per letter made the secure deletion of small files slow.
    std::array<std::uint8_t, 4096> pool_{};
    std::size_t poolLeft_ = 0;
};

}  // namespace kw::platform
