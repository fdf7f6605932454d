#pragma once
// Powering off through systemd: `systemctl poweroff`, started without a shell.

#include "platform/PowerControl.h"

namespace kw::platform {

class SystemdPowerControl : public PowerControl {
  public:
    bool PowerOff() override;
};

}  // namespace kw::platform
