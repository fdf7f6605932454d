#pragma once
// Switching the computer off after a clearing run.

namespace kw::platform {

class PowerControl {
  public:
    virtual ~PowerControl() = default;
    /// Asks the system to power off now, forced, without waiting for the result. False when the
    /// request could not even be made.
    [[nodiscard]] virtual bool PowerOff() = 0;
};

}  // namespace kw::platform
