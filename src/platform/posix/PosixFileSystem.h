#pragma once
// The file system of a prefix: Windows paths through the PathMap onto the host. A symbolic link
// named as the last part of a path is never followed (it is listed, measured, changed and
// deleted as the link itself, and is not a folder to list); links in the middle of a path are
// the caller's own choice and are followed, except below a folder whose listing is open: such
// paths lead through the open folder (PathMap::Anchor). A regular file that another process holds
// open is in use, as on Windows: it is not deleted, moved or overwritten.

#include <string>

#include "platform/FileSystem.h"
#include "platform/posix/FilesInUse.h"
#include "platform/posix/FolderReadAhead.h"
#include "platform/posix/PathMap.h"

namespace kw::platform {

class PosixFileSystem : public FileSystem {
  public:
    /// `showDotFiles`: names starting with "." are not hidden (Wine's ShowDotFiles setting);
    /// `now` ages the folders read ahead.
    explicit PosixFileSystem(std::string prefixHostPath, bool showDotFiles = false,
                             SteadyNow now = &std::chrono::steady_clock::now);

    std::unique_ptr<DirectoryListing> List(std::string_view folder, FindDetail detail,
                                           WinError& error) override;
    /// Reads the folder ahead on a thread of its own (names and sizes; not hidden attributes),
    /// and deletes ahead only where the folder's parent is an open listing.
    void ListSoon(std::string_view folder, FindDetail detail,
                  DeleteAheadRule deleteAhead = {}) override;
    std::vector<DeletedAhead> SettleDeletionsAhead() override;
    std::optional<FindData> Stat(std::string_view path) override;
    std::optional<std::uint32_t> GetAttributes(std::string_view path) override;
    [[nodiscard]] WinError SetAttributes(std::string_view path, std::uint32_t attributes) override;
    [[nodiscard]] WinError SetTimes(std::string_view path, const FileTime& creation,
                                    const FileTime& lastAccess, const FileTime& lastWrite) override;
    /// Windows' rules: a folder and a read-only file are refused (kErrorAccessDenied), a file in
    /// use too (kErrorSharingViolation).
    [[nodiscard]] WinError DeleteFile(std::string_view path) override;
    [[nodiscard]] WinError RemoveDirectory(std::string_view path) override;
    [[nodiscard]] WinError CreateDirectory(std::string_view path) override;
    [[nodiscard]] WinError Move(std::string_view from, std::string_view to) override;
    std::unique_ptr<OverwriteFile> OpenForOverwrite(std::string_view path, WinError& error,
                                                    std::string& why) override;
    bool CanOpenForWriting(std::string_view path) override;
    bool IsInUse(std::string_view path) override;
    bool IsInSharedFolder(std::string_view folder) override;
    std::unique_ptr<OutputFile> CreateForWriting(std::string_view path, WinError& error) override;
    std::unique_ptr<MappedFile> MapFile(std::string_view path, WinError& error) override;
    std::optional<LockHolder> HeldLock(std::string_view path) override;
    std::optional<std::string> ReadFile(std::string_view path, WinError& error) override;
    [[nodiscard]] WinError WriteFileAtomic(std::string_view path,
                                           std::string_view contents) override;
    [[nodiscard]] WinError AppendFile(std::string_view path, std::string_view contents) override;
    std::optional<EntryIdentity> IdentityOf(std::string_view path) override;
    std::string ToHostPath(std::string_view windowsPath) override;
    std::string ToAccessPath(std::string_view windowsPath) override;
    std::string ToWindowsPath(std::string_view hostPath) override;

  private:
    PathMap paths_;
    bool showDotFiles_;
    FilesInUse inUse_;
    /// Last: its thread ends before anything it could touch goes.
    FolderReadAhead readAhead_;
};

}  // namespace kw::platform
