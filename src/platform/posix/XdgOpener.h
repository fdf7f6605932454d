#pragma once
// The desktop's opener of freedesktop.org desktops: `xdg-open`, started without a shell.

#include "platform/DesktopOpener.h"

namespace kw::platform {

class XdgOpener : public DesktopOpener {
  public:
    bool Open(std::string_view target) override;
};

}  // namespace kw::platform
