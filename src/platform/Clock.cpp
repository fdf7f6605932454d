#include "platform/Clock.h"

#include <utility>

namespace kw::platform {

std::uint32_t RandomSource::Uniform(std::uint32_t low, std::uint32_t high) {
    if (low > high) std::swap(low, high);
    const std::uint64_t range = std::uint64_t{high} - low + 1;
    // Draws at or above the largest multiple of the range would favour the small results.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % range;
    for (;;) {
        std::uint32_t draw = 0;
        Fill(reinterpret_cast<std::uint8_t*>(&draw), sizeof draw);
        if (draw < limit) return low + static_cast<std::uint32_t>(draw % range);
    }
}

}  // namespace kw::platform
