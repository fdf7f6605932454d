/*
 * Implements the recycle bin on the freedesktop.org trash layout. MoveToBin uses the home trash
 * when the entry shares its file system, or else a trash at the top of the entry's volume. It
 * reserves an exclusive .trashinfo and then renames the entry into files/ under the same name.
 * Query and Empty walk TrashFolders, which holds the home trash plus each mount's trash with
 * duplicates removed by device and inode. Each trash is opened through OpenTrashFolder, which
 * refuses links and folders owned by others, before its contents are summed or deleted. Folder
 * sizes are cached in the trash's directorysizes file, keyed by item name and .trashinfo mtime,
 * and the file is rewritten atomically when they change.
 */
#include "platform/posix/FreedesktopTrash.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "platform/posix/Descriptor.h"

namespace kw::platform {
namespace {

using Fd = Descriptor;

constexpr std::string_view kInfoSuffix = ".trashinfo";
constexpr std::string_view kSizesFile = "directorysizes";
// Room for the ".trashinfo" suffix and a ".NNNN" counter within NAME_MAX.
constexpr std::size_t kMaxTrashName = NAME_MAX - 16;

// Passes only a directory owned by the real uid; group or world permissions are not looked at.
bool IsOwnDirectory(const struct stat& st) { return S_ISDIR(st.st_mode) && st.st_uid == getuid(); }

bool IsOwnDirectoryAt(int dirFd, const char* name) {
    struct stat st;
    // AT_SYMLINK_NOFOLLOW makes a symlink to a folder fail the S_ISDIR test instead of being
    // judged by its target.
    return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && IsOwnDirectory(st);
}

Fd OpenDirectoryAt(int dirFd, const char* name) {
    // O_NOFOLLOW makes the open fail on a symlink in the last component, and O_DIRECTORY makes it
    // fail on anything but a folder.
    return Fd(openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Opens a folder that is no link and belongs to this user.
Fd OpenOwnDirectoryAt(int dirFd, const char* name) {
    Fd fd = OpenDirectoryAt(dirFd, name);
    struct stat st;
    // The check runs on the opened descriptor, so the folder tested is the one kept even if the
    // name is swapped after the open.
    if (!fd.ok() || fstat(fd.get(), &st) != 0 || !IsOwnDirectory(st)) return Fd();
    return fd;
}

bool MakeOwnDirectory(const std::string& path) {
    // EEXIST is accepted, but the existing entry must then pass the ownership check, so a planted
    // link or another user's folder is rejected.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsOwnDirectoryAt(AT_FDCWD, path.c_str());
}

// Like mkdir -p for the folders of the home trash, each new one private to the user.
bool MakeDirectories(const std::string& path) {
    struct stat st;
    // An existing path ends the recursion; stat follows links here, so a link to a folder counts
    // as present.
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::size_t slash = path.rfind('/');
    // Creates the parents first, outermost first; slash > 0 stops at the root, so "/a" never tries
    // to create "".
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return false;
    // EEXIST covers a concurrent creator; unlike MakeOwnDirectory, the owner of the result is not
    // checked.
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The names of a folder but "." and ".."; the folder descriptor stays open.
std::vector<std::string> ListNames(int dirFd) {
    std::vector<std::string> names;
    // fdopendir takes over its descriptor and closedir closes it, so a duplicate is handed over to
    // keep dirFd open for the caller.
    const int copy = dup(dirFd);
    if (copy < 0) return names;
    DIR* dir = fdopendir(copy);
    if (!dir) {
        close(copy);
        return names;
    }
    // The duplicate shares its file offset with dirFd, so rewinding starts the listing at the
    // first entry even if the folder was read before.
    rewinddir(dir);
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Examples: "a" gives ".", "/a" gives "/", and "/a/b" gives "/a".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    // Adds a slash only when one is missing, so "/" joined with "x" gives "/x", not "//x".
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string CanonicalFolder(const std::string& path) {
    // realpath with a null buffer allocates its result, which must be released with free; any
    // failure yields "".
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return "";
    std::string result(resolved);
    free(resolved);
    return result;
}

// The highest folder above `folder` (canonical) that still lies on `device`.
std::string MountTop(std::string folder, dev_t device) {
    // Climbs until the parent is on another device or cannot be stat'ed. For example,
    // /media/usb/docs on a volume mounted at /media/usb stops at /media/usb because /media has a
    // different st_dev.
    while (folder != "/") {
        const std::string parent = ParentOf(folder);
        struct stat st;
        if (stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
        folder = parent;
    }
    return folder;
}

std::string LocalDeletionDate() {
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char text[32];
    // Produces YYYY-MM-DDThh:mm:ss in local time with no zone suffix.
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string TrashName(std::string_view name) {
    if (name.size() <= kMaxTrashName) return std::string(name);
    // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx), so the cut
    // falls on the start of a character and no multibyte sequence is split.
    std::size_t cut = kMaxTrashName;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return std::string(name.substr(0, cut));
}

std::string ReadAllAt(int dirFd, const char* name) {
    // O_NOFOLLOW refuses a link in place of the file; any open failure yields "", so a missing
    // cache reads as empty.
    Fd fd(openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    std::string text;
    if (!fd.ok()) return text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd.get(), buffer, sizeof buffer);
        // EINTR retries the read; any other error ends it and keeps what was read so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Never leaves a half-written file behind: a private temporary file is renamed over it.
bool ReplaceFileAt(int dirFd, std::string_view name, std::string_view contents) {
    // The pid suffix keeps concurrent processes from writing the same temporary file.
    const std::string temp = std::string(name) + ".tmp" + std::to_string(getpid());
    Fd fd(openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.ok()) return false;
    // fsync runs before renameat, so the name never points at data not yet on disk; on any failure
    // the temporary is removed and the old file is left as it was.
    if (WriteAll(fd.get(), contents) != 0 || fsync(fd.get()) != 0 ||
        renameat(dirFd, temp.c_str(), dirFd, std::string(name).c_str()) != 0) {
        unlinkat(dirFd, temp.c_str(), 0);
        return false;
    }
    return true;
}

// A cached folder size, valid only while the item's .trashinfo mtime still equals infoTime.
struct CachedSize {
    std::uint64_t bytes = 0;
    std::int64_t infoTime = 0;
};
using SizeCache = std::map<std::string, CachedSize>;

// Each line reads "bytes mtime encoded-name"; for example, "4096 1700000000 My%20Dir" gives
// cache["My Dir"] = {4096, 1700000000}.
SizeCache LoadSizeCache(int trashFd) {
    SizeCache cache;
    const std::string text = ReadAllAt(trashFd, std::string(kSizesFile).c_str());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        const std::size_t first = line.find(' ');
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(' ', first + 1);
        // Lines with fewer than two spaces are skipped; the name is everything after the second
        // space.
        if (second == std::string_view::npos) continue;
        char* stop = nullptr;
        const std::string size(line.substr(0, first));
        const std::string mtime(line.substr(first + 1, second - first - 1));
        CachedSize entry{std::strtoull(size.c_str(), &stop, 10), 0};
        // strtoull must consume the whole field for the line to count.
        if (*stop != '\0') continue;
        entry.infoTime = std::strtoll(mtime.c_str(), &stop, 10);
        if (*stop != '\0') continue;
        cache[DecodeTrashPath(line.substr(second + 1))] = entry;
    }
    return cache;
}

void SaveSizeCache(int trashFd, const SizeCache& cache) {
    // An empty cache deletes the file instead of writing an empty one.
    if (cache.empty()) {
        unlinkat(trashFd, std::string(kSizesFile).c_str(), 0);
        return;
    }
    std::string text;
    for (const auto& [name, entry] : cache)
        text += std::to_string(entry.bytes) + ' ' + std::to_string(entry.infoTime) + ' ' +
                EncodeTrashPath(name) + '\n';
    // The map is ordered, so names are written in byte order; a failed write leaves the old file
    // in place.
    ReplaceFileAt(trashFd, kSizesFile, text);
}

// Disk usage as `du -B1` counts it, without following links or leaving the file system.
class DiskUsage {
  public:
    explicit DiskUsage(dev_t device) : device_(device) {}

    // Sums st_blocks * 512, the allocated bytes rather than st_size, over the whole tree below the
    // entry.
    std::uint64_t Of(int dirFd, const char* name) {
        struct stat st;
        if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
        // A non-folder with several links is counted only the first time its device and inode are
        // seen, across all calls on this object.
        if (!S_ISDIR(st.st_mode) && st.st_nlink > 1 && !seen_.insert({st.st_dev, st.st_ino}).second)
            return 0;
        std::uint64_t total = static_cast<std::uint64_t>(st.st_blocks) * 512;
        // A folder on another device adds only its own entry and is not descended into.
        if (!S_ISDIR(st.st_mode) || st.st_dev != device_) return total;
        Fd folder = OpenDirectoryAt(dirFd, name);
        // An unreadable folder adds only its own blocks.
        if (!folder.ok()) return total;
        for (const std::string& child : ListNames(folder.get()))
            total += Of(folder.get(), child.c_str());
        return total;
    }

  private:
    dev_t device_;
    std::set<std::pair<dev_t, ino_t>> seen_;
};

// Deletes an entry and, for a folder, everything in it: lstat only, never through a link,
// never into another file system. Returns 0 or the first errno met.
int RemoveTree(int dirFd, const char* name, dev_t device) {
    struct stat st;
    // An entry that is already gone counts as removed.
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
    // Files and links are unlinked directly, so the target of a link is never touched.
    if (!S_ISDIR(st.st_mode)) return unlinkat(dirFd, name, 0) == 0 ? 0 : errno;
    // A mount point inside the tree is left alone and reported as EXDEV.
    if (st.st_dev != device) return EXDEV;
    // A trashed read-only folder of the user's own must still be emptied.
    if ((st.st_mode & 0700) != 0700 && st.st_uid == getuid() &&
        fchmodat(dirFd, name, (st.st_mode & 07777) | 0700, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    int firstError = 0;
    {
        // The inner scope closes this descriptor before the folder itself is removed below.
        Fd folder = OpenDirectoryAt(dirFd, name);
        struct stat opened;
        if (!folder.ok()) return errno;
        // Compares the opened folder with the lstat result; if the name was swapped between the
        // two calls, the result is EBUSY rather than a descent into the other folder.
        if (fstat(folder.get(), &opened) != 0 || opened.st_dev != st.st_dev ||
            opened.st_ino != st.st_ino)
            return EBUSY;
        // Keeps going past failing children so that as much as possible is removed.
        for (const std::string& child : ListNames(folder.get())) {
            const int error = RemoveTree(folder.get(), child.c_str(), device);
            if (error != 0 && firstError == 0) firstError = error;
        }
    }
    // If a child stayed behind, the removal fails with ENOTEMPTY, which is reported only when no
    // child error came first.
    if (unlinkat(dirFd, name, AT_REMOVEDIR) != 0 && firstError == 0) firstError = errno;
    return firstError;
}

bool IsInfoName(std::string_view name) {
    // The name needs something before the suffix, so a bare ".trashinfo" is not an info file.
    return name.size() > kInfoSuffix.size() && name.ends_with(kInfoSuffix);
}

std::string ItemOfInfo(std::string_view infoName) {
    // Callers check IsInfoName first; for example, "a.txt.trashinfo" gives "a.txt".
    return std::string(infoName.substr(0, infoName.size() - kInfoSuffix.size()));
}

/// One trash folder opened safely: the folder, files/ and info/, all real folders of the user.
/// A missing files/ or info/ is merely empty; one that is a link or someone else's is unsafe.
struct OpenTrash {
    Fd trash, files, info;
    bool unsafe = false;
    // A missing files/ or info/ makes ok() false without setting unsafe.
    bool ok() const { return trash.ok() && files.ok() && info.ok(); }
};

Fd OpenTrashPart(OpenTrash& t, const char* name) {
    struct stat st;
    // Only ENOENT counts as missing; any other stat failure falls through to the open, and a
    // failed open marks the trash unsafe.
    if (fstatat(t.trash.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) return Fd();
    Fd part = OpenOwnDirectoryAt(t.trash.get(), name);
    if (!part.ok()) t.unsafe = true;
    return part;
}

OpenTrash OpenTrashFolder(const std::string& path) {
    // The trash folder is opened by path and must belong to the user; files/ and info/ are then
    // opened relative to its descriptor.
    OpenTrash t{OpenOwnDirectoryAt(AT_FDCWD, path.c_str()), Fd(), Fd()};
    if (!t.trash.ok()) {
        t.unsafe = true;
        return t;
    }
    t.files = OpenTrashPart(t, "files");
    t.info = OpenTrashPart(t, "info");
    return t;
}

void AddContents(OpenTrash& t, RecycleBinInfo& total) {
    SizeCache cache = LoadSizeCache(t.trash.get());
    SizeCache fresh;
    bool changed = false;
    for (const std::string& infoName : ListNames(t.info.get())) {
        if (!IsInfoName(infoName)) continue;
        struct stat infoStat, itemStat;
        const std::string item = ItemOfInfo(infoName);
        // An entry counts only if its .trashinfo is a regular file and its files/ entry exists;
        // orphans on either side are skipped.
        if (fstatat(t.info.get(), infoName.c_str(), &infoStat, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(infoStat.st_mode) ||
            fstatat(t.files.get(), item.c_str(), &itemStat, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        ++total.items;
        if (!S_ISDIR(itemStat.st_mode)) {
            // Non-folders add st_size rather than allocated blocks and are not cached.
            total.bytes += static_cast<std::uint64_t>(itemStat.st_size);
            continue;
        }
        const auto cached = cache.find(item);
        CachedSize size{0, static_cast<std::int64_t>(infoStat.st_mtime)};
        // A hit requires the same .trashinfo mtime; a rewritten info file forces a new DiskUsage
        // walk.
        if (cached != cache.end() && cached->second.infoTime == size.infoTime) {
            size.bytes = cached->second.bytes;
        } else {
            // A new DiskUsage is made for each folder, so hard links shared by two trashed folders
            // are counted in each.
            size.bytes = DiskUsage(itemStat.st_dev).Of(t.files.get(), item.c_str());
            changed = true;
        }
        total.bytes += size.bytes;
        // fresh holds only folders present now, which drops cache lines for items that are gone.
        fresh[item] = size;
    }
    // Saves when a size was computed or an entry vanished. For example, with cache {A, B}, only A
    // left and its mtime unchanged, the sizes 1 and 2 differ, so the file is rewritten without B.
    if (changed || fresh.size() != cache.size()) SaveSizeCache(t.trash.get(), fresh);
}

int EmptyTrash(OpenTrash& t) {
    struct stat filesStat;
    // The device of files/ is passed to RemoveTree, so mounts beneath it are not entered.
    if (fstat(t.files.get(), &filesStat) != 0) return errno;
    int firstError = 0;
    for (const std::string& item : ListNames(t.files.get())) {
        const int error = RemoveTree(t.files.get(), item.c_str(), filesStat.st_dev);
        if (error != 0 && firstError == 0) firstError = error;
    }
    // Info files of items that are gone (or never were) go too; those of survivors stay.
    if (t.info.ok()) {
        for (const std::string& infoName : ListNames(t.info.get())) {
            struct stat st;
            if (IsInfoName(infoName) &&
                fstatat(t.files.get(), ItemOfInfo(infoName).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                unlinkat(t.info.get(), infoName.c_str(), 0);
        }
    }
    // The cache is reloaded and stripped of names no longer in files/; if none remain,
    // SaveSizeCache deletes the file.
    SizeCache cache = LoadSizeCache(t.trash.get());
    std::erase_if(cache, [&](const auto& entry) {
        struct stat st;
        return fstatat(t.files.get(), entry.first.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0;
    });
    SaveSizeCache(t.trash.get(), cache);
    return firstError;
}

std::vector<std::string> SplitMountList(std::string_view text) {
    std::vector<std::string> mounts;
    while (!text.empty()) {
        const std::size_t colon = text.find(':');
        // Empty pieces from a leading, doubled or trailing colon are dropped; for example,
        // "/a::/b:" gives {"/a", "/b"}.
        if (colon != 0) mounts.emplace_back(text.substr(0, colon));
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    return mounts;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// /proc/self/mounts writes blanks, tabs, newlines and backslashes as octal escapes.
std::string DecodeMountField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Needs three octal digits after the backslash; for example, "\040" becomes a blank, while
        // a lone or short backslash is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
            IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Accepts both cases; anything that is not a hex digit gives -1.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

FreedesktopTrash::FreedesktopTrash(FileSystem& files, const HostEnvironment& env)
    : FreedesktopTrash(files, env, nullptr) {
    // When the variable is present, even if empty, its split list replaces /proc/self/mounts; the
    // list is split once and captured by the lambda.
    const auto mounts = env.find("KEHRWISCH_TRASH_MOUNTS");
    if (mounts == env.end()) {
        mounts_ = ReadMountPoints;
    } else {
        mounts_ = [list = SplitMountList(mounts->second)] { return list; };
    }
}

FreedesktopTrash::FreedesktopTrash(FileSystem& files, const HostEnvironment& env, MountList mounts)
    : files_(files), mounts_(std::move(mounts)) {
    // Only absolute values are used; if neither XDG_DATA_HOME nor HOME is absolute, dataHome_
    // stays empty and HomeTrash returns "", so no home trash is used.
    const auto dataHome = env.find("XDG_DATA_HOME");
    const auto home = env.find("HOME");
    if (dataHome != env.end() && dataHome->second.starts_with('/'))
        dataHome_ = dataHome->second;
    else if (home != env.end() && home->second.starts_with('/'))
        dataHome_ = JoinPath(home->second, ".local/share");
}

std::string FreedesktopTrash::HomeTrash() const {
    return dataHome_.empty() ? "" : JoinPath(dataHome_, "Trash");
}

std::string FreedesktopTrash::TopdirTrash(const std::string& topdir, bool create) {
    const std::string uid = std::to_string(getuid());
    const std::string shared = JoinPath(topdir, ".Trash");
    struct stat st;
    // An admin-made .Trash counts only as a real sticky folder; otherwise it is not used at all.
    if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const std::string own = JoinPath(shared, uid);
        // With create false, only an existing folder owned by the user is returned; with create
        // true, a missing one is made with mode 0700. Either way, failing here falls back to
        // .Trash-uid.
        if (create ? MakeOwnDirectory(own) : IsOwnDirectoryAt(AT_FDCWD, own.c_str())) return own;
    }
    const std::string own = JoinPath(topdir, ".Trash-" + uid);
    if (create ? MakeOwnDirectory(own) : IsOwnDirectoryAt(AT_FDCWD, own.c_str())) return own;
    return "";
}

WinError FreedesktopTrash::MoveToBin(std::string_view windowsPath) {
    // Through the folder the caller listed, if it did: a swapped folder cannot redirect the move.
    std::string host = files_.ToAccessPath(windowsPath);
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    // Trailing slashes are trimmed first, so "/a/b/" names b, while a bare "/" stays.
    if (host.empty()) return kErrorPathNotFound;
    struct stat st;
    // lstat is used so that a symlink is trashed itself and not its target.
    if (lstat(host.c_str(), &st) != 0) return WinErrorFromErrno(errno);
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))
        return kErrorAccessDenied;
    // The shell cannot move a file that a program holds open either.
    if (S_ISREG(st.st_mode) && files_.IsInUse(windowsPath)) return kErrorSharingViolation;

    // Only the parent is canonicalised, so the last component is kept even when it is a link.
    const std::string name = host.substr(host.rfind('/') + 1);
    const std::string folder = CanonicalFolder(ParentOf(host));
    if (folder.empty() || name.empty() || name == "." || name == "..") return kErrorPathNotFound;
    const std::string original = JoinPath(folder, name);

    // The home trash takes what lies on its file system; other volumes have their own.
    std::string trash;
    // For the home trash the info Path is absolute; for a topdir trash it becomes relative to the
    // topdir.
    std::string infoPath = original;
    const std::string homeTrash = HomeTrash();
    struct stat homeStat;
    if (!homeTrash.empty() && MakeDirectories(homeTrash) &&
        stat(homeTrash.c_str(), &homeStat) == 0 && homeStat.st_dev == st.st_dev) {
        trash = homeTrash;
    } else {
        const std::string topdir = MountTop(folder, st.st_dev);
        trash = TopdirTrash(topdir, true);
        // For example, /media/usb/docs/a.txt on a volume mounted at /media/usb gives topdir
        // /media/usb and Path docs/a.txt; with topdir "/", only the leading slash is cut.
        infoPath = original.substr(topdir == "/" ? 1 : topdir.size() + 1);
    }
    // Neither the home trash on this device nor a topdir trash could be found or made.
    if (trash.empty()) return kErrorAccessDenied;
    // Failures here are caught by the open below, which also rejects links and folders owned by
    // others.
    MakeOwnDirectory(JoinPath(trash, "files"));
    MakeOwnDirectory(JoinPath(trash, "info"));
    OpenTrash t = OpenTrashFolder(trash);
    if (!t.ok()) return kErrorAccessDenied;

    const std::string info = "[Trash Info]\nPath=" + EncodeTrashPath(infoPath) +
                             "\nDeletionDate=" + LocalDeletionDate() + "\n";
    const std::string base = TrashName(name);
    // Tries base, base.2, base.3 and so on until an info name can be created exclusively and the
    // files/ name is also free.
    for (int n = 1; n < 100000; ++n) {
        const std::string item = n == 1 ? base : base + "." + std::to_string(n);
        const std::string infoName = item + std::string(kInfoSuffix);
        // O_EXCL reserves the info name atomically, so two concurrent moves never share one
        // .trashinfo.
        Fd fd(openat(t.info.get(), infoName.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.ok()) {
            if (errno == EEXIST) continue;
            return WinErrorFromErrno(errno);
        }
        struct stat existing;
        const bool taken =
            fstatat(t.files.get(), item.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
        if (taken || WriteAll(fd.get(), info) != 0) {
            // errno is saved before unlinkat can change it.
            const int error = errno;
            unlinkat(t.info.get(), infoName.c_str(), 0);
            if (taken) continue;
            return WinErrorFromErrno(error);
        }
        // rename(2) only: across file systems this fails instead of copying.
        int moved =
            renameat2(AT_FDCWD, host.c_str(), t.files.get(), item.c_str(), RENAME_NOREPLACE);
        // EINVAL or ENOSYS means renameat2 or its flag is not supported here, so plain renameat is
        // used instead.
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS))
            moved = renameat(AT_FDCWD, host.c_str(), t.files.get(), item.c_str());
        if (moved == 0) return kErrorSuccess;
        const int error = errno;
        // A failed move removes its reserved .trashinfo, so no info file is left without an item.
        unlinkat(t.info.get(), infoName.c_str(), 0);
        if (error == EEXIST) continue;
        return WinErrorFromErrno(error);
    }
    // Every candidate up to base.99999 was taken.
    return kErrorFileExists;
}

std::vector<std::string> FreedesktopTrash::TrashFolders() {
    std::vector<std::string> folders;
    std::set<std::pair<dev_t, ino_t>> seen;
    // lstat and the owner check make a link or another user's folder not count; deduplication by
    // device and inode lists a trash reached twice only once.
    const auto add = [&](const std::string& path) {
        struct stat st;
        if (path.empty() || lstat(path.c_str(), &st) != 0 || !IsOwnDirectory(st)) return;
        if (seen.insert({st.st_dev, st.st_ino}).second) folders.push_back(path);
    };
    add(HomeTrash());
    // create is false, so listing never makes trash folders.
    for (const std::string& topdir : mounts_()) add(TopdirTrash(topdir, false));
    return folders;
}

RecycleBinInfo FreedesktopTrash::Query() {
    RecycleBinInfo total;
    for (const std::string& folder : TrashFolders()) {
        OpenTrash t = OpenTrashFolder(folder);
        // A trash lacking files/ or info/, or an unsafe one, adds nothing.
        if (t.ok()) AddContents(t, total);
    }
    return total;
}

WinError FreedesktopTrash::Empty() {
    int firstError = 0;
    for (const std::string& folder : TrashFolders()) {
        OpenTrash t = OpenTrashFolder(folder);
        // An unsafe trash reports EACCES and a trash without files/ counts as already empty; the
        // remaining trashes are processed regardless.
        const int error = t.unsafe ? EACCES : t.files.ok() ? EmptyTrash(t) : 0;
        if (error != 0 && firstError == 0) firstError = error;
    }
    return firstError == 0 ? kErrorSuccess : WinErrorFromErrno(firstError);
}

std::vector<std::string> ReadMountPoints() {
    static const std::set<std::string, std::less<>> kPseudo = {
        "autofs", "binfmt_misc", "bpf",        "cgroup",     "cgroup2",   "configfs", "debugfs",
        "devpts", "devtmpfs",    "efivarfs",   "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
        "proc",   "pstore",      "rpc_pipefs", "securityfs", "selinuxfs", "sysfs",    "tracefs"};
    std::vector<std::string> mounts;
    std::set<std::string> seen;
    std::ifstream in("/proc/self/mounts");
    std::string device, mountPoint, type, rest;
    // Reads the device, mount point and type words, then drops the rest of the line; the mount
    // point is still escaped at this stage.
    while (in >> device >> mountPoint >> type && std::getline(in, rest)) {
        if (kPseudo.count(type)) continue;
        std::string decoded = DecodeMountField(mountPoint);
        // A folder mounted more than once is listed once, in file order.
        if (seen.insert(decoded).second) mounts.push_back(std::move(decoded));
    }
    return mounts;
}

std::string EncodeTrashPath(std::string_view path) {
    // Letters, digits, these marks and '/' stay as they are; every other byte, including each byte
    // of UTF-8 text, becomes an upper-case %XX, so a blank gives %20.
    static constexpr std::string_view kKept = "-_.!~*'()/";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || kKept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string DecodeTrashPath(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' decodes only when two hex digits follow it; for example, "%2f" gives '/', while
        // "%zz" or a trailing "%4" is copied unchanged.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace kw::platform
