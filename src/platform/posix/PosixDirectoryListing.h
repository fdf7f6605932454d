#pragma once
// One folder's listing. Entries are taken relative to the open folder (fstatat without following
// links), so a link is reported as a link and nothing behind it is looked at.

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/posix/FilesInUse.h"
#include "platform/posix/FolderReadAhead.h"
#include "platform/posix/PathMap.h"

namespace kw::platform {

/// Why an entry of this mode is not deleted as a file (kErrorSuccess when it may be): folders;
/// sockets, FIFOs and devices, which belong to running programs and the system; read-only files,
/// as Windows refuses them.
[[nodiscard]] WinError FileDeletionRefusal(mode_t mode);

/// What a listing gives instead of reading its folder itself.
struct ListedAhead {
    std::vector<ReadEntry> entries;  ///< as ReadFolder gave them
    bool fresh = true;               ///< TakenReading::fresh
    /// Told of the files deleted ahead that the listing's DeleteEntry was not asked for.
    FolderReadAhead* owner = nullptr;
};

class PosixDirectoryListing : public DirectoryListing {
  public:
    /// Takes over `folderFd`, an open folder at host path `hostFolder` listed as `windowsFolder`,
    /// and anchors the folder in `paths` while it is open. `paths` and `inUse` must outlive the
    /// listing. With `readAhead` (the entries of `folderFd` as ReadFolder gave them, for the same
    /// `detail`) it gives those instead of reading the folder itself.
    PosixDirectoryListing(int folderFd, std::string hostFolder, FindDetail detail,
                          bool showDotFiles, FilesInUse& inUse, PathMap& paths,
                          std::string windowsFolder,
                          std::optional<ListedAhead> readAhead = std::nullopt);
    ~PosixDirectoryListing() override;
    PosixDirectoryListing(const PosixDirectoryListing&) = delete;
    PosixDirectoryListing& operator=(const PosixDirectoryListing&) = delete;

    /// false when fdopendir failed (the descriptor is closed then).
    bool IsOpen() const { return fd_ >= 0; }
    bool Next(FindData& entry) override;
    /// unlinkat relative to the open folder, judged by what the listing's fstatat saw of the
    /// name (a fresh fstatat for a name it did not stat, or stat too long ago). A name deleted
    /// ahead is done at once.
    [[nodiscard]] WinError DeleteEntry(std::string_view name) override;

  private:
    struct Seen {
        mode_t mode;
        dev_t device;
        ino_t inode;
    };

    /// `known`: the entry as read ahead; nullptr to look at it now.
    bool Describe(const char* hostName, unsigned char type, const ReadEntry* known,
                  FindData& entry);

    int fd_;
    DIR* dir_ = nullptr;  ///< the stream of `fd_`; none when the entries were read ahead
    std::optional<ListedAhead> readAhead_;
    /// Host names deleted ahead that DeleteEntry was not asked for yet, with their sizes.
    std::unordered_map<std::string, std::uint64_t> deletedAhead_;
    std::size_t nextReadAhead_ = 0;
    std::string hostFolder_;
    FindDetail detail_;
    bool showDotFiles_;
    FilesInUse& inUse_;
    PathMap& paths_;
    std::string windowsFolder_;
    int dotEntriesGiven_ = 0;
    /// The entries the listing has stat()ed, by host name: a deletion after a listing with
    /// sizes needs no second look at the file.
    std::unordered_map<std::string, Seen> seen_;
};

}  // namespace kw::platform
