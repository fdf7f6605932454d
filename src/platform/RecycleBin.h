#pragma once
// The recycle bin: on POSIX the freedesktop.org trash of the user and of each mounted volume.

#include <cstdint>
#include <string_view>

#include "platform/WinError.h"

namespace kw::platform {

struct RecycleBinInfo {
    std::uint64_t items = 0;
    std::uint64_t bytes = 0;
};

class RecycleBin {
  public:
    virtual ~RecycleBin() = default;
    /// Moves a file (never through a link) into the trash of its own volume, with its
    /// .trashinfo, so that it can be restored, counted and emptied later.
    [[nodiscard]] virtual WinError MoveToBin(std::string_view windowsPath) = 0;
    virtual RecycleBinInfo Query() = 0;
    [[nodiscard]] virtual WinError Empty() = 0;
};

}  // namespace kw::platform
