#pragma once
// Files and folders in Windows paths ("C:\users\a\Temp\x.tmp"). The implementation maps them
// onto the host; the core never sees a host path. Nothing here follows a symbolic link met
// inside a folder: a link is listed, measured and deleted as the link itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinError.h"

namespace kw::platform {

/// FILE_ATTRIBUTE_* bits.
namespace attr {
inline constexpr std::uint32_t kReadOnly = 0x1;
inline constexpr std::uint32_t kHidden = 0x2;
inline constexpr std::uint32_t kSystem = 0x4;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;
inline constexpr std::uint32_t kNormal = 0x80;
inline constexpr std::uint32_t kReparsePoint = 0x400;
}  // namespace attr

/// Seconds since 1970-01-01 UTC with nanoseconds; 0/0 = unknown.
struct FileTime {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;
    bool operator==(const FileTime&) const = default;
};

/// Which entry of the host a path leads to, however it is spelt (device and inode).
struct EntryIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const EntryIdentity&) const = default;
};

/// What an entry is on the host. Only kFile and kDirectory are ever opened or entered.
enum class EntryKind { File, Directory, Symlink, Special };

/// How much a listing has to find out per entry; less is faster.
enum class FindDetail {
    Names,       ///< name and kind (and the directory bit of attributes) only
    Sizes,       ///< + size and times
    Attributes,  ///< + hidden/system attributes (costs an extended-attribute read)
};

struct FindData {
    std::string name;
    EntryKind kind = EntryKind::File;
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    FileTime creationTime, lastAccessTime, lastWriteTime;
    /// When the entry itself last changed (its contents, name, links or rights; the host's
    /// status change time). Unknown (0/0) where the host keeps none or with FindDetail::Names.
    FileTime changeTime;
    /// The entry belongs to another user. Known only where the entry was looked at: with
    /// FindDetail::Sizes and above, and from Stat.
    bool ownedByOtherUser = false;

    bool IsDirectory() const { return kind == EntryKind::Directory; }
    bool IsDotEntry() const { return name == "." || name == ".."; }
};

/// An open listing of one folder, like FindFirstFile/FindNextFile: "." and ".." come first.
/// While it is open, paths inside its folder lead through the folder it opened: a folder renamed
/// or replaced by a link since cannot send a deletion elsewhere.
class DirectoryListing {
  public:
    virtual ~DirectoryListing() = default;
    virtual bool Next(FindData& entry) = 0;
    /// Deletes a file or link of this folder by the name the listing gave, with the rules of
    /// FileSystem::DeleteFile, but without finding the folder again (also after the last entry).
    /// kErrorNotSupported where a listing cannot; the caller then deletes by path.
    [[nodiscard]] virtual WinError DeleteEntry(std::string_view name) {
        (void)name;
        return kErrorNotSupported;
    }
};

/// Which files and links of a folder listed soon may be deleted before the listing is taken, by
/// their names. Asked on another thread: it may use nothing but what it holds.
using DeleteAheadRule = std::function<bool(std::string_view name)>;

/// A file deleted ahead (FileSystem::ListSoon), as its path and listed size.
struct DeletedAhead {
    std::string path;
    std::uint64_t size = 0;
};

/// Who holds a lock that a running program keeps beside its data.
struct LockHolder {
    long pid = 0;         ///< the holding process; 0 when it cannot be told
    std::string machine;  ///< "" for this machine, else the address or host name the lock names
};

/// A file opened for overwriting in place (no truncation), writes going through to the disk.
class OverwriteFile {
  public:
    virtual ~OverwriteFile() = default;
    virtual std::uint64_t Size() const = 0;
    [[nodiscard]] virtual WinError Write(const std::uint8_t* data, std::size_t length) = 0;
    [[nodiscard]] virtual WinError Flush() = 0;
    [[nodiscard]] virtual WinError SeekToStart() = 0;
    [[nodiscard]] virtual WinError Close() = 0;
};

/// A file written in pieces from its start (a download): nothing of it is kept in memory.
class OutputFile {
  public:
    virtual ~OutputFile() = default;
    [[nodiscard]] virtual WinError Write(const char* data, std::size_t length) = 0;
    /// Back to the start, dropping everything written so far.
    [[nodiscard]] virtual WinError Restart() = 0;
    [[nodiscard]] virtual WinError Close() = 0;
};

/// A whole file mapped for reading; the contents stay valid while the object lives.
class MappedFile {
  public:
    virtual ~MappedFile() = default;
    virtual std::string_view Contents() const = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    /// Lists a folder, or nullptr with `error` set when it cannot be opened.
    virtual std::unique_ptr<DirectoryListing> List(std::string_view folder, FindDetail detail,
                                                   WinError& error) = 0;
    /// A hint that `folder` is listed with `detail` soon: an implementation may begin reading it
    /// now, beside the caller's other work. The listing gives the same entries either way.
    /// With `deleteAhead` it may also delete, by the rules of DeleteEntry, the files and links
    /// the rule takes: the caller promises to delete exactly those through the listing, whose
    /// DeleteEntry then answers at once. A folder that is no longer the subfolder of the open
    /// listing it was named below loses nothing ahead.
    virtual void ListSoon(std::string_view folder, FindDetail detail,
                          DeleteAheadRule deleteAhead = {}) {
        (void)folder;
        (void)detail;
        (void)deleteAhead;
    }
    /// Ends all deleting ahead and hands over what went ahead without a listing giving it to its
    /// caller since (a folder the caller did not come to after all, as in a stopped run).
    virtual std::vector<DeletedAhead> SettleDeletionsAhead() { return {}; }
    /// The entry at `path` itself (never what a link points to), with all details.
    virtual std::optional<FindData> Stat(std::string_view path) = 0;

    /// INVALID_FILE_ATTRIBUTES is std::nullopt.
    virtual std::optional<std::uint32_t> GetAttributes(std::string_view path) = 0;
    /// Read-only, hidden and system are applied; the other bits are ignored.
    [[nodiscard]] virtual WinError SetAttributes(std::string_view path,
                                                 std::uint32_t attributes) = 0;
    /// Creation time is kept where the host cannot set it.
    [[nodiscard]] virtual WinError SetTimes(std::string_view path, const FileTime& creation,
                                            const FileTime& lastAccess,
                                            const FileTime& lastWrite) = 0;

    /// Deletes a file, a symbolic link or an empty special entry name; never a folder.
    /// Sockets, FIFOs and devices are refused with kErrorAccessDenied.
    [[nodiscard]] virtual WinError DeleteFile(std::string_view path) = 0;
    /// Removes an empty folder (a link to a folder is not a folder: kErrorDirectory).
    [[nodiscard]] virtual WinError RemoveDirectory(std::string_view path) = 0;
    [[nodiscard]] virtual WinError CreateDirectory(std::string_view path) = 0;
    /// Renames without ever replacing an existing entry (kErrorAlreadyExists then).
    [[nodiscard]] virtual WinError Move(std::string_view from, std::string_view to) = 0;

    /// Opens a regular file with exactly one link for overwriting, refusing links, other
    /// kinds and files with further hard links (kErrorAccessDenied and a reason in `why`).
    /// Another user's file does not open (kErrorAccessDenied without a reason).
    virtual std::unique_ptr<OverwriteFile> OpenForOverwrite(std::string_view path, WinError& error,
                                                            std::string& why) = 0;
    /// Whether the file could be opened for writing now (what "exclusive" means on hosts
    /// without sharing modes): a regular file, not a link, that this user may write and that is
    /// not in use.
    virtual bool CanOpenForWriting(std::string_view path) = 0;
    /// Whether another program uses the entry now: a file it holds open or has mapped, a folder
    /// that is its working folder or its root. As on Windows, a file in use is not deleted, moved
    /// or opened for overwriting, and a folder in use not moved: those refuse it with
    /// kErrorSharingViolation.
    virtual bool IsInUse(std::string_view path) {
        (void)path;
        return false;
    }

    /// Creates the file, or empties an existing one, for writing in pieces, readable and
    /// writable by this user alone. Never through a symbolic link, and never a file of another
    /// user or one with further hard links (kErrorAccessDenied): a download in a shared temp
    /// folder cannot be made to land in someone else's file.
    virtual std::unique_ptr<OutputFile> CreateForWriting(std::string_view path, WinError& error) {
        (void)path;
        error = kErrorNotSupported;
        return nullptr;
    }
    /// The contents of a regular file, mapped without a copy where the host can map files.
    virtual std::unique_ptr<MappedFile> MapFile(std::string_view path, WinError& error);

    /// Who holds the lock at `path` now: a lock file that another process has locked or holds
    /// open, or a lock link "address:+pid" (what the Mozilla programs write) or "hostname-pid"
    /// (the Chromium family's SingletonLock) naming a process that runs on this machine, or
    /// another machine, which cannot be asked. std::nullopt when
    /// nobody does: no such entry, a free file, or a link left behind by a process that ended.
    virtual std::optional<LockHolder> HeldLock(std::string_view path) {
        (void)path;
        return std::nullopt;
    }

    /// Whole-file helpers for the program's own files and the text files it edits.
    virtual std::optional<std::string> ReadFile(std::string_view path, WinError& error) = 0;
    /// Replaces the file atomically: temporary file in the same folder, flush, rename.
    [[nodiscard]] virtual WinError WriteFileAtomic(std::string_view path,
                                                   std::string_view contents) = 0;
    [[nodiscard]] virtual WinError AppendFile(std::string_view path, std::string_view contents) = 0;

    /// Whether `folder` is, or lies in, a folder that every user may write to and that keeps
    /// each user's entries his own (sticky and writable by all, as /tmp and /var/tmp): entries
    /// of other users and of running programs may lie there. A folder on the way that is this
    /// user's alone (writable by nobody else) ends the search: below it nobody else can add
    /// anything.
    virtual bool IsInSharedFolder(std::string_view folder) {
        (void)folder;
        return false;
    }

    /// The entry a path leads to with every link followed, its last name too; nothing when the
    /// path leads nowhere. Two spellings name the same folder exactly when their identities match.
    virtual std::optional<EntryIdentity> IdentityOf(std::string_view path) = 0;

    /// The host path a Windows path stands for ("" when the drive is unknown), and back.
    virtual std::string ToHostPath(std::string_view windowsPath) = 0;
    virtual std::string ToWindowsPath(std::string_view hostPath) = 0;
    /// The host path through which this program itself reaches the entry now: below a folder
    /// whose listing is open, a path through that open folder. Never to be shown or handed on.
    virtual std::string ToAccessPath(std::string_view windowsPath) {
        return ToHostPath(windowsPath);
    }
};

}  // namespace kw::platform
