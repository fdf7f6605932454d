#pragma once
// Opening a file or an address with the desktop's opener (the shell verb "Open").

#include <string_view>

namespace kw::platform {

/// Hands a file or an address to the program the desktop associates with it. No shell is
/// involved; the target is one argument.
class DesktopOpener {
  public:
    virtual ~DesktopOpener() = default;
    /// `target` is a host path or an address; false when the opener could not be started.
    virtual bool Open(std::string_view target) = 0;
};

}  // namespace kw::platform
