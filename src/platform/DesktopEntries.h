#pragma once
// The desktop's side of a shortcut (a freedesktop.org desktop entry): the folder whose entries
// the desktop starts at log-in, and what makes a written entry startable by a click.

#include <string>
#include <string_view>

#include "platform/WinError.h"

namespace kw::platform {

class DesktopEntries {
  public:
    virtual ~DesktopEntries() = default;
    /// The desktop's autostart folder ($XDG_CONFIG_HOME/autostart) as a Windows path, whether
    /// it exists or not; "" where the user has no such folder.
    virtual std::string AutostartFolder() = 0;
    /// Makes the entry at `path` executable (0755), as desktops want before they start one.
    [[nodiscard]] virtual WinError MakeExecutable(std::string_view path) = 0;
    /// Marks the entry trusted where the desktop asks for it (GNOME's file metadata); "" when it
    /// is marked or the desktop asks for nothing, else why the mark could not be set.
    virtual std::string MarkTrusted(std::string_view path) = 0;
};

}  // namespace kw::platform
