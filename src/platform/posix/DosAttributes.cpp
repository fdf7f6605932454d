/*
 * Converts between host file metadata and DOS attribute bits. FillFromStat derives the bits a mode
 * can carry, ReadHiddenSystem and WriteHiddenSystem keep hidden and system in an extended
 * attribute, and ModeWithReadOnly turns the read-only bit back into a mode. Callers merge the two
 * halves themselves.
 */
#include "platform/posix/DosAttributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kw::platform {
namespace {

constexpr const char* kXattrName = "user.DOSATTRIB";
// Only these bits go into the extended attribute; every other stored bit is masked off on both
// reading and writing.
constexpr std::uint32_t kStoredBits = attr::kHidden | attr::kSystem;

FileTime ToFileTime(const timespec& t) {
    return {static_cast<std::int64_t>(t.tv_sec), static_cast<std::int32_t>(t.tv_nsec)};
}

bool Unsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

}  // namespace

EntryKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Directory;
    if (S_ISLNK(mode)) return EntryKind::Symlink;
    return EntryKind::Special;
}

void FillFromStat(const struct stat& status, FindData& entry) {
    entry.kind = KindOfMode(status.st_mode);
    std::uint32_t attributes = 0;
    if (entry.kind == EntryKind::Directory)
        attributes |= attr::kDirectory;
    else
        attributes |= attr::kArchive;
    // A symlink is never read-only, whatever its mode; any other entry is read-only only when no
    // one has a write bit, so 0444 counts but 0644 does not.
    if (entry.kind == EntryKind::Symlink)
        attributes |= attr::kReparsePoint;
    else if ((status.st_mode & 0222) == 0)
        attributes |= attr::kReadOnly;
    entry.attributes = attributes;
    entry.size = entry.kind == EntryKind::File ? static_cast<std::uint64_t>(status.st_size) : 0;
    entry.lastWriteTime = ToFileTime(status.st_mtim);
    entry.lastAccessTime = ToFileTime(status.st_atim);
    entry.creationTime = entry.lastWriteTime;
    entry.changeTime = ToFileTime(status.st_ctim);
    // Asked once: the user a process runs as does not change under it here.
    static const uid_t self = ::geteuid();
    entry.ownedByOtherUser = status.st_uid != self;
}

std::uint32_t ReadHiddenSystem(const std::string& hostPath, std::string_view name,
                               bool showDotFiles) {
    char text[32];
    // One byte is left over so text[n] can end the string; a value too long for the buffer fails
    // the call and falls through to the dot-name rule, as does a missing attribute.
    ssize_t n = lgetxattr(hostPath.c_str(), kXattrName, text, sizeof text - 1);
    // Only the text form that starts with "0x" is Wine's; other writers' values are ignored.
    if (n > 2 && text[0] == '0' && text[1] == 'x') {
        text[n] = '\0';
        char* end = nullptr;
        unsigned long value = std::strtoul(text + 2, &end, 16);
        // "0x" followed by no hex digit leaves end at text + 2 and is treated like no attribute.
        if (end != text + 2) return static_cast<std::uint32_t>(value) & kStoredBits;
    }
    bool dotName = !name.empty() && name[0] == '.' && name != "." && name != "..";
    return dotName && !showDotFiles ? attr::kHidden : 0;
}

int WriteHiddenSystem(const std::string& hostPath, std::uint32_t attributes) {
    const std::uint32_t bits = attributes & kStoredBits;
    if (bits == 0) {
        // Nothing stored is the common case; failing to remove what is not there is no error.
        if (lremovexattr(hostPath.c_str(), kXattrName) != 0 && errno != ENODATA &&
            !Unsupported(errno))
            return errno;
        return 0;
    }
    char text[16];
    // The length excludes the terminating NUL, so the stored value carries none, which the
    // reader's own terminator makes up for.
    int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(bits));
    if (lsetxattr(hostPath.c_str(), kXattrName, text, static_cast<std::size_t>(length), 0) != 0 &&
        !Unsupported(errno))
        return errno;
    return 0;
}

mode_t ModeWithReadOnly(mode_t mode, bool readOnly) {
    // For example, 0644 made read-only gives 0444, and 0444 made writable gives 0644.
    return readOnly ? mode & ~static_cast<mode_t>(0222) : mode | S_IWUSR;
}

}  // namespace kw::platform
