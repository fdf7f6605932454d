#pragma once
// Deleting one file by the run's method: normal, into the recycle bin, or secure overwrite.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace kw {

struct Session;

/// What a deletion does while a preview is open: the file is listed, or (a deletion the user
/// asked for by itself, such as the log files from the menu) deleted all the same.
enum class InPreview { List, Delete };

/// `KillFile`: deletes the file by the run's method; in preview lists it when it could be
/// opened for writing. True when deleted (or listed); such a file counts in the run's progress.
bool KillFile(Session& ctx, std::string_view path, InPreview inPreview = InPreview::List);
/// `KillFile` for the entry `name` of an open `listing` of the file's folder: the normal method
/// deletes it through the listing, without finding the folder again for every file.
/// `listedSize`: the file's size when the listing gave it (for the run's progress).
bool KillListedFile(Session& ctx, std::string_view path, platform::DirectoryListing& listing,
                    std::string_view name, std::optional<std::uint64_t> listedSize = std::nullopt);
/// A single named file of a cleaner: `KillFile` when it exists, and once more when the first
/// attempt left it behind. A missing file is no error and logs nothing. True when it went (in a
/// preview: was listed).
bool KillExistingFile(Session& ctx, std::string_view path);
/// Windows holds every index.dat open while it runs: no method deletes one (`path` may be the
/// bare name).
bool IsHeldByWindows(std::string_view path);
bool KillToRecycle(Session& ctx, std::string_view path);
bool KillFileSecure(Session& ctx, std::string_view path);
/// The secure method's passes over a file opened before (the old content of a file whose name
/// a rewrite has given to its new content); closes it. False, with an error-log line, on a
/// failed step.
[[nodiscard]] bool OverwriteOpenFile(Session& ctx, platform::OverwriteFile& file,
                                     std::string_view path);
bool KillSecure(Session& ctx, std::string_view path, int passes, std::size_t blockSize);
std::string RandomFileName(Session& ctx, std::string_view path);
std::string RandomFolderName(Session& ctx, std::string_view path);
platform::LocalDateTime RandomFileDate(Session& ctx);
std::string ScrambleFolderName(Session& ctx, std::string_view folder);

inline constexpr std::size_t kOverwriteBlock = 4194304;

}  // namespace kw
