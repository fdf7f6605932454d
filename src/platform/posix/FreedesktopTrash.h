#pragma once
// The recycle bin as the freedesktop.org trash: the home trash ($XDG_DATA_HOME/Trash) for files
// on its file system, $topdir/.Trash/$uid or $topdir/.Trash-$uid on every other mounted volume.

#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/RecycleBin.h"
#include "platform/posix/PosixPlatform.h"

namespace kw::platform {

class FreedesktopTrash : public RecycleBin {
  public:
    /// Lists the mount points (host paths) whose trash folders count besides the home trash.
    using MountList = std::function<std::vector<std::string>()>;

    /// The volumes are those of /proc/self/mounts, or the ':'-separated host folders of
    /// KEHRWISCH_TRASH_MOUNTS when `env` sets it (empty: the home trash alone).
    FreedesktopTrash(FileSystem& files, const HostEnvironment& env);
    FreedesktopTrash(FileSystem& files, const HostEnvironment& env, MountList mounts);

    /// Renames the entry into the trash of its own file system (never copies across file
    /// systems), after creating its .trashinfo. Sockets, FIFOs and devices are refused, and so
    /// is a file in use (kErrorSharingViolation).
    [[nodiscard]] WinError MoveToBin(std::string_view windowsPath) override;
    /// Items (entries with both a .trashinfo and a files/ entry) and their bytes: a file's size,
    /// a folder's disk usage as cached in `directorysizes` (refreshed when stale).
    RecycleBinInfo Query() override;
    /// Deletes every trashed entry and its .trashinfo without following links or leaving the
    /// file system; the Trash, files and info folders stay.
    [[nodiscard]] WinError Empty() override;

    /// The trash folder of a volume other than the home trash's: $topdir/.Trash/$uid when
    /// $topdir/.Trash is a real folder with the sticky bit, else $topdir/.Trash-$uid. With
    /// `create` a missing one is made; "" when none exists or can be used safely.
    static std::string TopdirTrash(const std::string& topdir, bool create);

  private:
    std::string HomeTrash() const;
    std::vector<std::string> TrashFolders();

    FileSystem& files_;
    std::string dataHome_;
    MountList mounts_;
};

/// The mount points of /proc/self/mounts that can hold files (pseudo file systems left out).
std::vector<std::string> ReadMountPoints();

/// The bytes of a path percent-encoded for a .trashinfo (RFC 2396; "/" stays).
std::string EncodeTrashPath(std::string_view path);
std::string DecodeTrashPath(std::string_view text);

}  // namespace kw::platform
