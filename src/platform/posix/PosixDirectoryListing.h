#pragma once
// One folder's listing. Entries are taken relative to the open folder (fstatat without following
// links), so a link is reported as a link and nothing behind it is looked at.

#include <dirent.h>
#include <sys/stat.h>

#include <string>

#include "platform/FileSystem.h"
#include "platform/posix/FilesInUse.h"
#include "platform/posix/PathMap.h"

namespace kw::platform {

/// Why an entry of this mode is not deleted as a file (kErrorSuccess when it may be): folders;
/// sockets, FIFOs and devices, which belong to running programs and the system; read-only files,
/// as Windows refuses them.
WinError FileDeletionRefusal(mode_t mode);

class PosixDirectoryListing : public DirectoryListing {
  public:
    /// Takes over `folderFd`, an open folder at host path `hostFolder` listed as `windowsFolder`,
    /// and anchors the folder in `paths` while it is open. `paths` and `inUse` must outlive the
    /// listing.
    PosixDirectoryListing(int folderFd, std::string hostFolder, FindDetail detail,
                          bool showDotFiles, FilesInUse& inUse, PathMap& paths,
                          std::string windowsFolder);
    ~PosixDirectoryListing() override;
    PosixDirectoryListing(const PosixDirectoryListing&) = delete;
    PosixDirectoryListing& operator=(const PosixDirectoryListing&) = delete;

    /// false when fdopendir failed (the descriptor is closed then).
    bool IsOpen() const { return dir_ != nullptr; }
    bool Next(FindData& entry) override;
    /// fstatat and unlinkat relative to the open folder.
    WinError DeleteEntry(std::string_view name) override;

  private:
    bool Describe(const char* hostName, unsigned char type, FindData& entry);

    DIR* dir_;
    std::string hostFolder_;
    FindDetail detail_;
    bool showDotFiles_;
    FilesInUse& inUse_;
    PathMap& paths_;
    std::string windowsFolder_;
    int dotEntriesGiven_ = 0;
};

}  // namespace kw::platform
