/*
 * Lists one folder, either through a readdir stream on its descriptor or by replaying entries read
 * ahead, turning each entry into FindData through Describe. Describe keeps what it stat()ed of
 * each non-folder in seen_, so DeleteEntry can judge a later deletion without a second look while
 * the reading is fresh. Names deleted ahead wait in deletedAhead_ until DeleteEntry claims them;
 * the destructor hands the rest to the read-ahead owner. While open, the folder descriptor is
 * anchored in the path map under its Windows name.
 */
#include "platform/posix/PosixDirectoryListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/DosAttributes.h"
#include "platform/posix/PathMap.h"

namespace kw::platform {
namespace {

// DT_UNKNOWN falls to Special like FIFOs and sockets, which is why Describe stats instead when the
// type is unknown.
EntryKind KindOfType(unsigned char type) {
    switch (type) {
        case DT_REG:
            return EntryKind::File;
        case DT_DIR:
            return EntryKind::Directory;
        case DT_LNK:
            return EntryKind::Symlink;
        default:
            return EntryKind::Special;
    }
}

}  // namespace

// The checks run in order, and a link passes whatever its mode bits say. Example: mode 0100444 is
// regular with (mode & 0222) == 0, so it is refused.
WinError FileDeletionRefusal(mode_t mode) {
    if (S_ISDIR(mode)) return kErrorAccessDenied;
    if (!S_ISREG(mode) && !S_ISLNK(mode)) return kErrorAccessDenied;
    if (S_ISREG(mode) && (mode & 0222) == 0) return kErrorAccessDenied;
    return kErrorSuccess;
}

PosixDirectoryListing::PosixDirectoryListing(int folderFd, std::string hostFolder,
                                             FindDetail detail, bool showDotFiles,
                                             FilesInUse& inUse, PathMap& paths,
                                             std::string windowsFolder,
                                             std::optional<ListedAhead> readAhead)
    : fd_(folderFd),
      readAhead_(std::move(readAhead)),
      hostFolder_(std::move(hostFolder)),
      detail_(detail),
      showDotFiles_(showDotFiles),
      inUse_(inUse),
      paths_(paths),
      windowsFolder_(std::move(windowsFolder)) {
    if (!readAhead_) {
        // On success the stream owns the descriptor, so closedir later closes it too. On failure
        // fd_ becomes -1, which makes IsOpen false and skips anchoring and the destructor's
        // cleanup.
        dir_ = ::fdopendir(folderFd);
        if (!dir_) {
            ::close(folderFd);
            fd_ = -1;
            return;
        }
    } else {
        // Only entries deleted ahead are kept; emplace keeps the first size if a name comes twice.
        for (const ReadEntry& entry : readAhead_->entries)
            if (entry.deletedAhead)
                deletedAhead_.emplace(entry.hostName,
                                      static_cast<std::uint64_t>(entry.status.st_size));
    }
    // Anchored in both modes, since fd_ is the folder's descriptor either way.
    paths_.Anchor(windowsFolder_, fd_);
}

PosixDirectoryListing::~PosixDirectoryListing() {
    // deletedAhead_ is filled only when readAhead_ is set, so the dereference holds; without an
    // owner the unclaimed names are dropped.
    if (!deletedAhead_.empty() && readAhead_->owner) {
        std::vector<DeletedAhead> unclaimed;
        for (const auto& [hostName, size] : deletedAhead_)
            unclaimed.push_back(DeletedFile(windowsFolder_, hostName, size));
        readAhead_->owner->AddUnclaimed(std::move(unclaimed));
    }
    if (fd_ < 0) return;
    paths_.Unanchor(windowsFolder_, fd_);
    // closedir already closes fd_, so exactly one of the two runs.
    if (dir_)
        ::closedir(dir_);
    else
        ::close(fd_);
}

bool PosixDirectoryListing::Describe(const char* hostName, unsigned char type,
                                     const ReadEntry* known, FindData& entry) {
    entry = FindData{};
    entry.name = HostNameToWindows(hostName);
    // With names only and a known d_type, no stat is made at all.
    if (detail_ == FindDetail::Names && type != DT_UNKNOWN) {
        entry.kind = KindOfType(type);
    } else {
        struct stat status;
        // Gone since the folder was read: not an entry any more.
        if (known ? !known->statted : ::fstatat(fd_, hostName, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        // A read-ahead entry brings its own stat result in place of a fresh fstatat.
        if (known) status = known->status;
        FillFromStat(status, entry);
        // A name that went ahead is judged by nobody again.
        if (!S_ISDIR(status.st_mode) && !(known && known->deletedAhead))
            seen_.insert_or_assign(hostName, Seen{status.st_mode, status.st_dev, status.st_ino});
    }
    // Names detail blanks whatever FillFromStat filled, so the result does not depend on whether a
    // stat happened.
    if (detail_ == FindDetail::Names) {
        entry.attributes = entry.kind == EntryKind::Directory ? attr::kDirectory : 0;
        entry.size = 0;
        entry.creationTime = entry.lastAccessTime = entry.lastWriteTime = FileTime{};
        entry.changeTime = FileTime{};
        entry.ownedByOtherUser = false;
    }
    if (detail_ == FindDetail::Attributes && !entry.IsDotEntry()) {
        // The root folder gets no second slash: "/" and "a" give "/a".
        std::string path = hostFolder_ == "/" ? "/" : hostFolder_ + "/";
        entry.attributes |= ReadHiddenSystem(path + hostName, hostName, showDotFiles_);
    }
    return true;
}

bool PosixDirectoryListing::Next(FindData& entry) {
    // Replayed in their read order; no "." or ".." is added here, only those the reading itself
    // holds.
    if (readAhead_) {
        while (nextReadAhead_ < readAhead_->entries.size()) {
            const ReadEntry& known = readAhead_->entries[nextReadAhead_++];
            if (Describe(known.hostName.c_str(), known.type, &known, entry)) return true;
        }
        return false;
    }
    if (!dir_) return false;
    // FindFirstFile gives "." and ".." first; the host may give them anywhere or not at all.
    while (dotEntriesGiven_ < 2) {
        // The counter advances even when Describe fails, so a dot entry that fails is skipped, not
        // retried.
        const char* name = dotEntriesGiven_++ == 0 ? "." : "..";
        if (Describe(name, DT_DIR, nullptr, entry)) return true;
    }
    while (dirent* found = ::readdir(dir_)) {
        // The host's own dot entries are dropped because they were already given first.
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
        if (Describe(found->d_name, found->d_type, nullptr, entry)) return true;
    }
    return false;
}

WinError PosixDirectoryListing::DeleteEntry(std::string_view name) {
    if (fd_ < 0) return kErrorInvalidHandle;
    const std::string hostName = HostNameFromWindows(name);
    // A name deleted ahead counts as deleted once; a second request for it no longer finds it here
    // and falls through to fstatat.
    if (deletedAhead_.erase(hostName) != 0) return kErrorSuccess;
    Seen seen{};
    // seen_ is trusted only when this listing read the folder itself or the reading it replays is
    // fresh.
    const bool seenRecently = !readAhead_ || readAhead_->fresh;
    if (const auto found = seen_.find(hostName); seenRecently && found != seen_.end()) {
        seen = found->second;
        // A retry of the same name (a read-only flag cleared since) looks again.
        seen_.erase(found);
    } else {
        struct stat status;
        if (::fstatat(fd_, hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return WinErrorFromErrno(errno);
        seen = Seen{status.st_mode, status.st_dev, status.st_ino};
    }
    if (WinError refusal = FileDeletionRefusal(seen.mode)) return refusal;
    // In-use is judged by device and inode, so it is the file that was seen, not whatever now
    // carries the name.
    if (inUse_.IsInUse(seen.mode, seen.device, seen.inode)) return kErrorSharingViolation;
    // A name swapped for a folder since the listing is refused here.
    if (::unlinkat(fd_, hostName.c_str(), 0) != 0) return WinErrorFromErrno(errno);
    return kErrorSuccess;
}

}  // namespace kw::platform
