#pragma once
// Desktop entries on freedesktop.org desktops: the XDG autostart folder, the executable bit, and
// GNOME's "trusted" mark set with `gio` (started without a shell) where gio is installed.

#include "platform/DesktopEntries.h"
#include "platform/FileSystem.h"
#include "platform/posix/PosixPlatform.h"

namespace kw::platform {

class PosixDesktopEntries : public DesktopEntries {
  public:
    /// `env` gives the XDG folders and the search path for gio.
    PosixDesktopEntries(FileSystem& files, HostEnvironment env)
        : files_(files), env_(std::move(env)) {}

    std::string AutostartFolder() override;
    [[nodiscard]] WinError MakeExecutable(std::string_view path) override;
    std::string MarkTrusted(std::string_view path) override;

  private:
    FileSystem& files_;
    HostEnvironment env_;
};

}  // namespace kw::platform
