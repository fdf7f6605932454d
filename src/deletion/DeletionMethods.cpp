#include "deletion/DeletionMethods.h"

#include <optional>
#include <vector>

#include "deletion/EngineHelpers.h"
#include "deletion/FolderSize.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/RunStop.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

using platform::EntryKind;
using platform::FileSystem;
using platform::kErrorSuccess;
using platform::WinError;

constexpr std::string_view kLineBreak = "\r\n";
constexpr int kFileRenameAttempts = 9;
constexpr int kFolderRenames = 9;

char RandomCapital(Session& ctx) {
    return static_cast<char>(ctx.services.random.Uniform('A', 'Z'));
}

void AppendRandomCapitals(Session& ctx, std::string& text, int count) {
    for (int i = 0; i < count; ++i) text += RandomCapital(ctx);
}

// The fields go into the file time as they are, without a conversion from local time.
platform::FileTime AsFileTime(const platform::LocalDateTime& t) {
    const std::int64_t seconds =
        CalendarDayNumber(t) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return platform::FileTime{seconds, 0};
}

void SetRandomFileTimes(Session& ctx, std::string_view path) {
    FileSystem& files = ctx.services.files;
    const platform::FileTime creation = AsFileTime(RandomFileDate(ctx));
    const platform::FileTime lastAccess = AsFileTime(RandomFileDate(ctx));
    const platform::FileTime lastWrite = AsFileTime(RandomFileDate(ctx));
    // Times the host cannot set (a creation time on Linux) stay as they are; the file goes anyway.
    static_cast<void>(files.SetTimes(path, creation, lastAccess, lastWrite));
}

// Preview: a file is listed when it exists and could be opened for exclusive writing now. On
// this host "exclusive writing" is FileSystem::CanOpenForWriting: a regular file that is no
// link and that this user may open for writing. A symbolic link cannot be opened without
// following it, yet every method deletes it as the link itself, so it is listed as such.
// Sockets, FIFOs and devices are never deleted and therefore never listed.
bool ListForPreview(Session& ctx, std::string_view path) {
    FileSystem& files = ctx.services.files;
    const auto info = files.Stat(path);
    if (!info || info->IsDirectory()) return false;
    bool listable = info->kind == EntryKind::Symlink;
    if (info->kind == EntryKind::File) {
        if (info->attributes & platform::attr::kReadOnly) {
            // The run would clear the read-only flag first; a preview puts it back at once.
            listable = files.SetAttributes(path, info->attributes & ~platform::attr::kReadOnly) ==
                           kErrorSuccess &&
                       files.CanOpenForWriting(path);
            if (files.SetAttributes(path, info->attributes) != kErrorSuccess)
                WriteErrorLogFile(ctx,
                                  "Fehler bei KillFile - Schreibschutz nicht wiederhergestellt: " +
                                      std::string(path));
        } else {
            listable = files.CanOpenForWriting(path);
        }
    }
    if (!listable) return false;
    ctx.preview.Add(std::string(path));
    return true;
}

void LogKillFileFailure(Session& ctx, std::string_view path, WinError error) {
    WriteErrorLogFile(ctx, "Fehler bei KillFile: " + std::string(path) + std::string(kLineBreak) +
                               ErrorNumberText(error));
}

// Deleting a name never needs the file's own attributes on this host, so they are reset only
// when a read-only file was refused (`error` of the first attempt), as hosts with DOS
// attributes do.
WinError RetryReadOnly(Session& ctx, std::string_view path, WinError error) {
    if (error != platform::kErrorAccessDenied) return error;
    FileSystem& files = ctx.services.files;
    const auto info = files.Stat(path);
    if (!info || info->kind != EntryKind::File || !(info->attributes & platform::attr::kReadOnly))
        return error;
    if (files.SetAttributes(path, platform::attr::kNormal) != kErrorSuccess) return error;
    return files.DeleteFile(path);
}

WinError DeleteName(Session& ctx, std::string_view path) {
    return RetryReadOnly(ctx, path, ctx.services.files.DeleteFile(path));
}

bool KillPlain(Session& ctx, std::string_view path, platform::DirectoryListing* listing,
               std::string_view name) {
    WinError error = listing ? listing->DeleteEntry(name) : platform::kErrorNotSupported;
    if (error == platform::kErrorNotSupported) error = ctx.services.files.DeleteFile(path);
    error = RetryReadOnly(ctx, path, error);
    if (error == kErrorSuccess) return true;
    LogKillFileFailure(ctx, path, error);
    return false;
}

// The method's own failure for a file in use (a listing leaves it out silently).
bool RefuseInUse(Session& ctx, std::string_view path, bool listOnly) {
    if (listOnly) return false;
    switch (ctx.run.method) {
        case DeletionMethod::RecycleBin:
            WriteErrorLogFile(ctx, "Fehler bei KillToRecycle (" +
                                       std::to_string(platform::kErrorSharingViolation) +
                                       "): " + std::string(path));
            break;
        case DeletionMethod::Secure:
            WriteErrorLogFile(ctx, "Fehler bei KillSecure - OpenFile: " + std::string(path));
            break;
        case DeletionMethod::Normal:
            LogKillFileFailure(ctx, path, platform::kErrorSharingViolation);
            break;
    }
    return false;
}

bool KillByMethod(Session& ctx, std::string_view path, platform::DirectoryListing* listing,
                  std::string_view name, bool listOnly) {
    if (listOnly) return ListForPreview(ctx, path);
    switch (ctx.run.method) {
        case DeletionMethod::RecycleBin:
            return KillToRecycle(ctx, path);
        case DeletionMethod::Secure:
            return KillFileSecure(ctx, path);
        case DeletionMethod::Normal:
            break;
    }
    return KillPlain(ctx, path, listing, name);
}

// The size is asked for only where a window shows it: without one the walk stays as lean as
// its listing.
std::optional<std::uint64_t> SizeForProgress(Session& ctx, std::string_view path,
                                             std::optional<std::uint64_t> listedSize) {
    if (listedSize || !ctx.services.ui.ShowsWindows()) return listedSize;
    const auto info = ctx.services.files.Stat(path);
    if (!info || info->IsDirectory()) return std::nullopt;
    return info->size;
}

bool Kill(Session& ctx, std::string_view path, platform::DirectoryListing* listing,
          std::string_view name, std::optional<std::uint64_t> listedSize, InPreview inPreview) {
    // A file once begun is finished (a secure deletion never stops between its rename and its
    // overwrite); after a stop no further one begins.
    if (RunStopped(ctx)) return false;
    // The one place where a preview decides between deleting and listing a file.
    const bool listOnly = ctx.run.preview && inPreview == InPreview::List;
    if (IsHeldByWindows(path)) return RefuseInUse(ctx, path, listOnly);
    // Between two files the window repaints its progress and takes a click on "Abbrechen".
    ctx.services.ui.ProcessPendingEvents();
    const std::optional<std::uint64_t> size = SizeForProgress(ctx, path, listedSize);
    if (!KillByMethod(ctx, path, listing, name, listOnly)) return false;
    ctx.run.progress.files += 1;
    if (size) ctx.run.progress.bytes += static_cast<double>(*size);
    return true;
}

// Overwriting through a link would hit its target, and overwriting a file with further hard
// links would destroy the data of its other names: only this name goes.
bool DeleteNameWithoutOverwrite(Session& ctx, std::string_view path, std::string_view why) {
    WriteErrorLogFile(ctx, "Fehler bei KillFileSecure - nicht überschrieben (" + std::string(why) +
                               "), nur der Name wird gelöscht: " + std::string(path));
    const WinError error = DeleteName(ctx, path);
    if (error == kErrorSuccess) return true;
    LogKillFileFailure(ctx, path, error);
    return false;
}

enum class OverwriteResult { Done, Failed, Refused };

// Every pass writes the same bytes, drawn once per file; the file is closed at the end.
bool OverwritePasses(Session& ctx, platform::OverwriteFile& file, std::string_view path, int passes,
                     std::size_t blockSize) {
    if (blockSize == 0) blockSize = kOverwriteBlock;
    const std::uint64_t length = file.Size();
    const std::uint64_t fullBlocks = length / blockSize;
    const std::size_t rest = static_cast<std::size_t>(length % blockSize);
    std::vector<std::uint8_t> block(fullBlocks > 0 ? blockSize : 0);
    std::vector<std::uint8_t> tail(rest);
    FillNonZeroBytes(ctx.services.random, block.data(), block.size());
    FillNonZeroBytes(ctx.services.random, tail.data(), tail.size());

    const char* failedStep = nullptr;
    for (int pass = 1; pass <= passes && !failedStep; ++pass) {
        for (std::uint64_t k = 1; k <= fullBlocks && !failedStep; ++k) {
            if (k % 5 == 0) ctx.services.ui.ProcessPendingEvents();
            if (file.Write(block.data(), block.size()) != kErrorSuccess)
                failedStep = "WriteFile1";
            else if (file.Flush() != kErrorSuccess)
                failedStep = "FlushFB1";
        }
        if (rest > 0 && !failedStep) {
            ctx.services.ui.ProcessPendingEvents();
            if (file.Write(tail.data(), tail.size()) != kErrorSuccess)
                failedStep = "WriteFile2";
            else if (file.Flush() != kErrorSuccess)
                failedStep = "FlushFB2";
        }
        if (!failedStep && file.SeekToStart() != kErrorSuccess) failedStep = "SetFP";
    }
    if (failedStep) {
        WriteErrorLogFile(
            ctx, "Fehler bei KillSecure - " + std::string(failedStep) + ": " + std::string(path));
        static_cast<void>(file.Close());  // the failed step is what counts and is logged
        return false;
    }
    if (file.Close() != kErrorSuccess) {
        WriteErrorLogFile(ctx, "Fehler bei KillSecure - CloseHandle: " + std::string(path));
        return false;
    }
    return true;
}

OverwriteResult Overwrite(Session& ctx, std::string_view path, int passes, std::size_t blockSize,
                          std::string& why) {
    WinError error = kErrorSuccess;
    auto file = ctx.services.files.OpenForOverwrite(path, error, why);
    if (!file) {
        if (!why.empty()) return OverwriteResult::Refused;
        WriteErrorLogFile(ctx, "Fehler bei KillSecure - OpenFile: " + std::string(path));
        return OverwriteResult::Failed;
    }
    return OverwritePasses(ctx, *file, path, passes, blockSize) ? OverwriteResult::Done
                                                                : OverwriteResult::Failed;
}

}  // namespace

// A prefix has nobody holding them. Only the URL cache procedures and the registration for the
// next start touch them, so that kept cookies keep their cache entries.
bool IsHeldByWindows(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return EqualsIgnoreCase(slash == std::string_view::npos ? path : path.substr(slash + 1),
                            "index.dat");
}

bool KillFile(Session& ctx, std::string_view path, InPreview inPreview) {
    return Kill(ctx, path, nullptr, {}, std::nullopt, inPreview);
}

bool KillListedFile(Session& ctx, std::string_view path, platform::DirectoryListing& listing,
                    std::string_view name, std::optional<std::uint64_t> listedSize) {
    return Kill(ctx, path, &listing, name, listedSize, InPreview::List);
}

bool KillExistingFile(Session& ctx, std::string_view path) {
    if (!FileExists(ctx, path)) return false;
    // A browser that held the file for a moment may have let go of it by the second attempt (a
    // preview lists it at the first, or at neither).
    return KillFile(ctx, path) || KillFile(ctx, path);
}

bool KillToRecycle(Session& ctx, std::string_view path) {
    FileSystem& files = ctx.services.files;
    const auto info = files.Stat(path);
    if (!info || info->IsDirectory()) return false;
    // A flag that cannot be cleared shows as the move's own failure.
    if (info->kind == EntryKind::File)
        static_cast<void>(files.SetAttributes(path, platform::attr::kNormal));
    const WinError error = ctx.services.recycleBin.MoveToBin(path);
    if (error == kErrorSuccess) return true;
    WriteErrorLogFile(
        ctx, "Fehler bei KillToRecycle (" + std::to_string(error) + "): " + std::string(path));
    return false;
}

bool KillFileSecure(Session& ctx, std::string_view path) {
    FileSystem& files = ctx.services.files;
    const auto info = files.Stat(path);
    if (info && info->kind == EntryKind::Symlink)
        return DeleteNameWithoutOverwrite(ctx, path, "symbolische Verknüpfung");
    if (info && info->kind != EntryKind::File) {
        // Folders are not files, and sockets, FIFOs and devices are never deleted.
        WriteErrorLogFile(ctx, "Fehler bei KillSecure - OpenFile: " + std::string(path));
        return false;
    }
    bool opened = false;
    if (info) {
        // Ask before anything changes the file: its times and attributes may be shared with
        // other hard links.
        WinError error = kErrorSuccess;
        std::string why;
        auto probe = files.OpenForOverwrite(path, error, why);
        opened = probe != nullptr;
        if (probe) static_cast<void>(probe->Close());  // it only asked; nothing was written
        if (!probe && !why.empty()) return DeleteNameWithoutOverwrite(ctx, path, why);
        // A program's open file keeps its name, times and attributes: Windows would refuse to
        // rename or overwrite it, and the program may still need it as it is.
        if (!probe && error == platform::kErrorSharingViolation) {
            WriteErrorLogFile(ctx, "Fehler bei KillSecure - OpenFile: " + std::string(path));
            return false;
        }
    }

    // A flag that cannot be cleared shows as the overwrite's own failure.
    static_cast<void>(files.SetAttributes(path, platform::attr::kNormal));
    // Clearing the flag, renaming and dating the file change nothing that could stop it from
    // opening for writing: asked once, not before each of its eleven new dates.
    const bool datable = opened || files.CanOpenForWriting(path);
    auto scramble = [&](std::string_view name) {
        if (datable) SetRandomFileTimes(ctx, name);
    };
    scramble(path);
    std::string current(path);
    for (int attempt = 0; attempt < kFileRenameAttempts; ++attempt) {
        std::string renamed = RandomFileName(ctx, current);
        if (files.Move(current, renamed) != kErrorSuccess) continue;
        current = std::move(renamed);
        scramble(current);
    }

    std::string why;
    const OverwriteResult result =
        Overwrite(ctx, current, ctx.run.PassCount(), kOverwriteBlock, why);
    if (result == OverwriteResult::Refused) return DeleteNameWithoutOverwrite(ctx, current, why);
    scramble(current);
    if (result == OverwriteResult::Failed) {
        const auto now = files.Stat(current);
        if (!now || now->size != 0) return false;
    }
    // Only a file that is really gone counts as deleted; an empty file needs no overwrite.
    const WinError error = DeleteName(ctx, current);
    if (error == kErrorSuccess) return true;
    LogKillFileFailure(ctx, current, error);
    return false;
}

bool OverwriteOpenFile(Session& ctx, platform::OverwriteFile& file, std::string_view path) {
    return OverwritePasses(ctx, file, path, ctx.run.PassCount(), kOverwriteBlock);
}

bool KillSecure(Session& ctx, std::string_view path, int passes, std::size_t blockSize) {
    std::string why;
    const OverwriteResult result = Overwrite(ctx, path, passes, blockSize, why);
    if (result == OverwriteResult::Refused)
        WriteErrorLogFile(ctx, "Fehler bei KillSecure - OpenFile: " + std::string(path));
    return result == OverwriteResult::Done;
}

std::string RandomFileName(Session& ctx, std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    std::string name(slash == std::string_view::npos ? std::string_view{}
                                                     : path.substr(0, slash + 1));
    AppendRandomCapitals(ctx, name, 8);
    name += '.';
    AppendRandomCapitals(ctx, name, 3);
    return name;
}

std::string RandomFolderName(Session& ctx, std::string_view path) {
    std::size_t slash = path.rfind('\\');
    if (slash != std::string_view::npos && slash + 1 == path.size() && path.size() > 3)
        slash = slash == 0 ? std::string_view::npos : path.rfind('\\', slash - 1);
    std::string name(slash == std::string_view::npos ? std::string_view{}
                                                     : path.substr(0, slash + 1));
    AppendRandomCapitals(ctx, name, 8);
    name += '\\';
    return name;
}

platform::LocalDateTime RandomFileDate(Session& ctx) {
    platform::RandomSource& random = ctx.services.random;
    platform::LocalDateTime t;
    t.day = static_cast<int>(random.Uniform(1, 28));
    t.month = static_cast<int>(random.Uniform(1, 12));
    t.year = static_cast<int>(random.Uniform(1998, 2007));
    t.hour = static_cast<int>(random.Uniform(0, 23));
    t.minute = static_cast<int>(random.Uniform(0, 59));
    t.second = static_cast<int>(random.Uniform(0, 59));
    return t;
}

std::string ScrambleFolderName(Session& ctx, std::string_view folder) {
    if (FolderHasEntries(ctx, folder)) return std::string(folder);
    std::string current(folder);
    for (int i = 0; i < kFolderRenames; ++i) {
        std::string renamed = RandomFolderName(ctx, current);
        // Unlike a file, a folder stops at its first failed rename.
        if (ctx.services.files.Move(WithoutTrailingBackslash(current),
                                    WithoutTrailingBackslash(renamed)) != kErrorSuccess)
            break;
        current = std::move(renamed);
    }
    return current;
}

}  // namespace kw
