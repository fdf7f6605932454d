#include "platform/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "platform/posix/DosAttributes.h"
#include "platform/posix/LockLink.h"
#include "platform/posix/PosixDirectoryListing.h"
#include "platform/posix/PosixOverwriteFile.h"
#include "platform/posix/StreamedFile.h"
#include "platform/posix/WholeFile.h"

namespace kw::platform {
namespace {

WinError Missing(const HostEntry& entry) {
    return entry.parentExists ? kErrorFileNotFound : kErrorPathNotFound;
}

WinError FromErrno() { return WinErrorFromErrno(errno); }

std::string_view LastName(const std::string& hostPath) {
    std::size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : std::string_view(hostPath).substr(slash + 1);
}

// A reading that deleted ahead is kept however old it is; what else it saw is read anew through
// its folder, so that nothing is judged by an old look. The files that went stay in it, but for a
// name given to a new file since: the listing gives that one, and the one that went is handed
// on as unclaimed.
void Reread(TakenReading& taken, FindDetail detail, const std::string& key,
            FolderReadAhead& readAhead) {
    std::optional<FolderReading> again = ReadFolder(taken.reading.fd, ".", detail);
    if (!again) return;
    std::unordered_set<std::string> names;
    for (const ReadEntry& entry : again->entries) names.insert(entry.hostName);
    std::vector<ReadEntry> reused;
    for (ReadEntry& entry : taken.reading.entries) {
        if (!entry.deletedAhead) continue;
        if (names.contains(entry.hostName))
            reused.push_back(std::move(entry));
        else
            again->entries.push_back(std::move(entry));
    }
    readAhead.Unclaim(key, reused);
    Discard(taken.reading);
    taken.reading = std::move(*again);
    taken.fresh = true;
}

// Folders are looked at as the path leads: a link on the way counts as where it leads.
bool LiesInSharedFolder(std::string hostPath) {
    const uid_t self = ::geteuid();
    for (;;) {
        struct stat status;
        if (::stat(hostPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            if ((status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH)) return true;
            if (status.st_uid == self && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0) return false;
        }
        const std::size_t slash = hostPath.find_last_of('/');
        if (slash == std::string::npos || hostPath == "/") return false;
        hostPath.resize(slash == 0 ? 1 : slash);
    }
}

bool NoReplaceUnsupported(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP; }

// rename(2) without ever replacing; a file system without RENAME_NOREPLACE gets a hard link
// (which fails on an existing name) and an unlink for files, and a refusal for folders.
WinError RenameNoReplace(const HostEntry& from, const std::string& to) {
    const AtPath source = ToAtPath(from.path);
    const AtPath target = ToAtPath(to);
    if (::renameat2(source.folder, source.name, target.folder, target.name, RENAME_NOREPLACE) == 0)
        return kErrorSuccess;
    if (!NoReplaceUnsupported(errno)) return FromErrno();
    if (S_ISDIR(from.status.st_mode)) return kErrorNotSupported;
    if (::link(from.path.c_str(), to.c_str()) != 0) return FromErrno();
    if (::unlink(from.path.c_str()) != 0) {
        WinError error = FromErrno();
        ::unlink(to.c_str());
        return error;
    }
    return kErrorSuccess;
}

timespec ToTimespec(const FileTime& time) {
    if (time == FileTime{}) return {0, UTIME_OMIT};
    return {static_cast<time_t>(time.seconds), static_cast<long>(time.nanoseconds)};
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string prefixHostPath, bool showDotFiles, SteadyNow now)
    : paths_(std::move(prefixHostPath)), showDotFiles_(showDotFiles), readAhead_(inUse_, now) {}

std::unique_ptr<DirectoryListing> PosixFileSystem::List(std::string_view folder, FindDetail detail,
                                                        WinError& error) {
    HostEntry entry = paths_.Resolve(folder);
    if (!entry.exists) {
        error = kErrorPathNotFound;
        return nullptr;
    }
    if (!S_ISDIR(entry.status.st_mode)) {
        error = kErrorDirectory;
        return nullptr;
    }
    std::string key(folder);
    std::optional<TakenReading> taken = readAhead_.Take(key, detail);
    // Read ahead by a path of its own: taken only when it is the folder this path leads to now.
    if (taken && (taken->reading.folder.st_dev != entry.status.st_dev ||
                  taken->reading.folder.st_ino != entry.status.st_ino)) {
        readAhead_.Unclaim(key, taken->reading.entries);
        Discard(taken->reading);
        taken.reset();
    }
    if (taken && !taken->fresh) Reread(*taken, detail, key, readAhead_);
    int fd = taken ? taken->reading.fd
                   : ::open(entry.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ELOOP || errno == ENOTDIR ? kErrorDirectory : FromErrno();
        return nullptr;
    }
    std::optional<ListedAhead> entries;
    if (taken) entries = ListedAhead{std::move(taken->reading.entries), taken->fresh, &readAhead_};
    auto listing = std::make_unique<PosixDirectoryListing>(
        fd, entry.path, detail, showDotFiles_, inUse_, paths_, std::move(key), std::move(entries));
    if (!listing->IsOpen()) {
        error = FromErrno();
        return nullptr;
    }
    error = kErrorSuccess;
    return listing;
}

void PosixFileSystem::ListSoon(std::string_view folder, FindDetail detail,
                               DeleteAheadRule deleteAhead) {
    if (detail == FindDetail::Attributes) return;
    if (deleteAhead) {
        // Deleting ahead goes only through the open listing the folder was found in, by its one
        // name there: never by a path that a link could send elsewhere meanwhile.
        const std::string spelled = paths_.Spelled(folder);
        const AtPath at = ToAtPath(spelled);
        const int baseFd = at.folder == AT_FDCWD || std::strchr(at.name, '/')
                               ? -1
                               : ::fcntl(at.folder, F_DUPFD_CLOEXEC, 0);
        if (baseFd >= 0) {
            readAhead_.Request(std::string(folder), baseFd, at.name, detail,
                               std::move(deleteAhead));
            return;
        }
    }
    std::string hostPath = paths_.ToHostExact(folder);
    if (!hostPath.empty())
        readAhead_.Request(std::string(folder), AT_FDCWD, std::move(hostPath), detail);
}

std::vector<DeletedAhead> PosixFileSystem::SettleDeletionsAhead() { return readAhead_.Settle(); }

std::optional<FindData> PosixFileSystem::Stat(std::string_view path) {
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) return std::nullopt;
    FindData data;
    data.name = HostNameToWindows(LastName(entry.path));
    FillFromStat(entry.status, data);
    data.attributes |= ReadHiddenSystem(entry.path, data.name, showDotFiles_);
    return data;
}

std::optional<std::uint32_t> PosixFileSystem::GetAttributes(std::string_view path) {
    auto data = Stat(path);
    if (!data) return std::nullopt;
    return data->attributes;
}

WinError PosixFileSystem::SetAttributes(std::string_view path, std::uint32_t attributes) {
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) return Missing(entry);
    const mode_t mode = entry.status.st_mode;
    // A link's own mode means nothing and user attributes cannot be stored on links or devices.
    if (!S_ISREG(mode) && !S_ISDIR(mode)) return kErrorSuccess;

    const mode_t oldBits = mode & 07777;
    // Wine ignores read-only on folders: they stay as they are.
    const mode_t newBits =
        S_ISDIR(mode) ? oldBits : ModeWithReadOnly(oldBits, (attributes & attr::kReadOnly) != 0);
    auto applyMode = [&]() -> WinError {
        if (newBits == oldBits) return kErrorSuccess;
        if (::fchmodat(AT_FDCWD, entry.path.c_str(), newBits, AT_SYMLINK_NOFOLLOW) == 0)
            return kErrorSuccess;
        // Without /proc the C library cannot chmod "without following"; the lstat above saw no
        // link, so a plain chmod changes the same file.
        if ((errno == ENOTSUP) && ::fchmodat(AT_FDCWD, entry.path.c_str(), newBits, 0) == 0)
            return kErrorSuccess;
        return FromErrno();
    };
    // The extended attribute needs write access: make the file writable first, read-only last.
    const bool writableFirst = (newBits & S_IWUSR) != 0;
    if (writableFirst) {
        if (WinError error = applyMode()) return error;
    }
    if (int err = WriteHiddenSystem(entry.path, attributes)) return WinErrorFromErrno(err);
    return writableFirst ? kErrorSuccess : applyMode();
}

WinError PosixFileSystem::SetTimes(std::string_view path, const FileTime& /*creation*/,
                                   const FileTime& lastAccess, const FileTime& lastWrite) {
    // The host keeps no creation time that could be set.
    const timespec times[2] = {ToTimespec(lastAccess), ToTimespec(lastWrite)};
    // The name as spelled nearly always exists: matching it by case is only worth its lookups
    // when that fails (the secure deletion dates each file eleven times).
    auto setTimes = [&](const std::string& hostPath) {
        const AtPath at = ToAtPath(hostPath);
        return ::utimensat(at.folder, at.name, times, AT_SYMLINK_NOFOLLOW) == 0;
    };
    const std::string spelled = paths_.Spelled(path);
    if (!spelled.empty() && setTimes(spelled)) return kErrorSuccess;
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) return Missing(entry);
    if (!setTimes(entry.path)) return FromErrno();
    return kErrorSuccess;
}

WinError PosixFileSystem::DeleteFile(std::string_view path) {
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) return Missing(entry);
    if (WinError refusal = FileDeletionRefusal(entry.status.st_mode)) return refusal;
    if (inUse_.IsInUse(entry.status)) return kErrorSharingViolation;
    const AtPath at = ToAtPath(entry.path);
    if (::unlinkat(at.folder, at.name, 0) != 0) return FromErrno();
    paths_.NoteRemoved(entry.path);
    return kErrorSuccess;
}

WinError PosixFileSystem::RemoveDirectory(std::string_view path) {
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) return Missing(entry);
    if (!S_ISDIR(entry.status.st_mode)) return kErrorDirectory;
    if (::rmdir(entry.path.c_str()) != 0)
        return errno == EEXIST || errno == ENOTEMPTY ? kErrorDirNotEmpty : FromErrno();
    paths_.NoteRemoved(entry.path);
    return kErrorSuccess;
}

WinError PosixFileSystem::CreateDirectory(std::string_view path) {
    HostEntry entry = paths_.Resolve(path);
    if (entry.path.empty() || !entry.parentExists) return kErrorPathNotFound;
    if (entry.exists) return kErrorAlreadyExists;
    if (::mkdir(entry.path.c_str(), 0777) != 0)
        return errno == ENOENT ? kErrorPathNotFound : FromErrno();
    paths_.NoteAdded(entry.path);
    return kErrorSuccess;
}

WinError PosixFileSystem::Move(std::string_view from, std::string_view to) {
    HostEntry source = paths_.Resolve(from);
    if (!source.exists) return Missing(source);
    HostEntry target = paths_.ResolveNew(to);
    if (target.path.empty() || !target.parentExists) return kErrorPathNotFound;
    // Also a name that differs only in case: Windows would see the same name.
    if (target.exists) return kErrorAlreadyExists;
    if (inUse_.IsInUse(source.status)) return kErrorSharingViolation;
    if (WinError error = RenameNoReplace(source, target.path)) return error;
    paths_.NoteRenamed(source.path, target.path);
    return kErrorSuccess;
}

std::unique_ptr<OverwriteFile> PosixFileSystem::OpenForOverwrite(std::string_view path,
                                                                 WinError& error,
                                                                 std::string& why) {
    HostEntry entry = paths_.Resolve(path);
    if (entry.exists && inUse_.IsInUse(entry.status)) {
        why.clear();
        error = kErrorSharingViolation;
        return nullptr;
    }
    return OpenOverwriteFile(entry, error, why);
}

bool PosixFileSystem::CanOpenForWriting(std::string_view path) {
    HostEntry entry = paths_.Resolve(path);
    return entry.exists && !inUse_.IsInUse(entry.status) && OpensForWriting(entry);
}

bool PosixFileSystem::IsInUse(std::string_view path) {
    HostEntry entry = paths_.Resolve(path);
    return entry.exists && inUse_.IsInUse(entry.status);
}

bool PosixFileSystem::IsInSharedFolder(std::string_view folder) {
    const HostEntry entry = paths_.Resolve(folder);
    return !entry.path.empty() && LiesInSharedFolder(entry.path);
}

std::unique_ptr<OutputFile> PosixFileSystem::CreateForWriting(std::string_view path,
                                                              WinError& error) {
    HostEntry entry = paths_.Resolve(path);
    if (entry.path.empty() || !entry.parentExists) {
        error = kErrorPathNotFound;
        return nullptr;
    }
    return CreateOutputFile(entry.path, error);
}

std::unique_ptr<MappedFile> PosixFileSystem::MapFile(std::string_view path, WinError& error) {
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) {
        error = Missing(entry);
        return nullptr;
    }
    return MapHostFile(entry.path, error);
}

std::optional<LockHolder> PosixFileSystem::HeldLock(std::string_view path) {
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) return std::nullopt;
    if (S_ISLNK(entry.status.st_mode)) return LockLinkHolder(entry.path);
    if (!S_ISREG(entry.status.st_mode)) return std::nullopt;
    if (auto holder = RecordLockHolder(entry.path)) return holder;
    // Held open without a record lock, as a Windows program under Wine holds its lock file.
    if (inUse_.IsInUse(entry.status)) return LockHolder{};
    return std::nullopt;
}

std::optional<std::string> PosixFileSystem::ReadFile(std::string_view path, WinError& error) {
    HostEntry entry = paths_.Resolve(path);
    if (!entry.exists) {
        error = Missing(entry);
        return std::nullopt;
    }
    return ReadWholeFile(entry.path, error);
}

WinError PosixFileSystem::WriteFileAtomic(std::string_view path, std::string_view contents) {
    HostEntry entry = paths_.Resolve(path);
    if (entry.path.empty() || !entry.parentExists) return kErrorPathNotFound;
    return ReplaceFileAtomically(entry.path, contents);
}

WinError PosixFileSystem::AppendFile(std::string_view path, std::string_view contents) {
    HostEntry entry = paths_.Resolve(path);
    if (entry.path.empty() || !entry.parentExists) return kErrorPathNotFound;
    return AppendToFile(entry.path, contents);
}

std::optional<EntryIdentity> PosixFileSystem::IdentityOf(std::string_view path) {
    const HostEntry entry = paths_.Resolve(path);
    struct stat st;
    if (!entry.exists || ::stat(entry.path.c_str(), &st) != 0) return std::nullopt;
    return EntryIdentity{static_cast<std::uint64_t>(st.st_dev),
                         static_cast<std::uint64_t>(st.st_ino)};
}

std::string PosixFileSystem::ToHostPath(std::string_view windowsPath) {
    return paths_.ResolvePlain(windowsPath).path;
}

std::string PosixFileSystem::ToAccessPath(std::string_view windowsPath) {
    return paths_.Resolve(windowsPath).path;
}

std::string PosixFileSystem::ToWindowsPath(std::string_view hostPath) {
    return paths_.ToWindows(hostPath);
}

}  // namespace kw::platform
