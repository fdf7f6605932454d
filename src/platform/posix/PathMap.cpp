#include "platform/posix/PathMap.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "text/CaseFold.h"

namespace kw::platform {
namespace {

// UTF-8 bytes of the U+F05C character that HostNameToWindows writes for each host backslash.
constexpr std::string_view kBackslashStandIn = "\xEF\x81\x9C";  // U+F05C
// Caps on matchedFolders_ and caseIndexes_; at the cap each map is emptied whole, not trimmed (see
// Walk and FindByCase).
constexpr std::size_t kMaxMatchedFolders = 4096;
constexpr std::size_t kMaxIndexedFolders = 64;

}  // namespace

// Copies byte by byte and turns each three-byte U+F05C sequence into one backslash: "a" + U+F05C +
// "b" becomes "a\b". The output is never longer than the input, so the reserve is enough.
std::string HostNameFromWindows(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, kBackslashStandIn.size()) == kBackslashStandIn) {
            out += '\\';
            i += kBackslashStandIn.size();
        } else {
            out += name[i++];
        }
    }
    return out;
}

namespace {

// Adds a separator only when the folder lacks one: Join("/", "x") and Join("/a/", "x") give "/x"
// and "/a/x"; an empty folder also yields "/x".
std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

// Appends names[from, to); when from == to the path comes back unchanged.
std::string JoinAll(std::string path, const std::vector<std::string>& names, std::size_t from,
                    std::size_t to) {
    for (std::size_t i = from; i < to; ++i) path = Join(path, names[i]);
    return path;
}

// Tests for a prefix of whole names: "/a/b" lies within "/a", "/ab" does not. "/" holds every
// path; an empty folder, which is what a missing drive has, holds none.
bool Within(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Mirrors Join, so the folder half is the same string a lookup used as its caseIndexes_ key:
// "/a/b" gives ("/a", "b"), "/x" gives ("/", "x"), and a path without '/' gives ("", path).
std::pair<std::string, std::string> SplitLastName(const std::string& hostPath) {
    const std::size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return {"", hostPath};
    return {slash == 0 ? "/" : hostPath.substr(0, slash), hostPath.substr(slash + 1)};
}

// Prefix of every anchor path that OpenFolderPath builds, e.g. "/proc/self/fd/7".
constexpr std::string_view kOpenFolders = "/proc/self/fd/";

std::string OpenFolderPath(int fd) { return std::string(kOpenFolders) + std::to_string(fd); }

// Where the descriptor number of a path through an anchor ends (0: no such path).
std::size_t OpenFolderEnd(const std::string& hostPath, int& fd) {
    // Example: "/proc/self/fd/12/a" sets fd to 12 and returns 16, the 14-character prefix plus two
    // digits. No digits, or digits followed by anything but '/', give 0.
    if (hostPath.compare(0, kOpenFolders.size(), kOpenFolders) != 0) return 0;
    std::size_t end = kOpenFolders.size();
    fd = 0;
    // Stopping once the value reaches 1000000 keeps the int from overflowing; a longer number
    // leaves end on a digit and is refused below.
    while (end < hostPath.size() && hostPath[end] >= '0' && hostPath[end] <= '9' && fd < 1000000)
        fd = fd * 10 + (hostPath[end++] - '0');
    if (end == kOpenFolders.size() || (end < hostPath.size() && hostPath[end] != '/')) return 0;
    return end;
}

// Goes through ToAtPath so that an anchor path uses the descriptor; a link as the last name is
// reported itself, not followed.
bool Lstat(const std::string& path, struct stat& st) {
    const AtPath at = ToAtPath(path);
    return ::fstatat(at.folder, at.name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A folder's own status, its last link followed.
bool StatFolder(const std::string& folder, struct stat& st) {
    int fd = -1;
    const std::size_t end = OpenFolderEnd(folder, fd);
    // A bare descriptor path would lstat as the /proc link, so the open folder is fstat'd
    // directly; other paths follow their last link, so a folder reached through a symbolic link
    // counts as a folder.
    if (end > 0 && end == folder.size()) return ::fstat(fd, &st) == 0;
    const AtPath at = ToAtPath(folder);
    return ::fstatat(at.folder, at.name, &st, 0) == 0;
}

// Keys hold the drive number and each name as spelled, not folded: drive 2 with names "Win" and
// "x" gives "2\Win\x".
void AppendToKey(std::string& key, std::string_view name) {
    key += '\\';
    key += name;
}

// The kernel takes "link/../x" as beside the link's target, not beside the link: the part up to
// the last ".." is resolved on the host when it exists, and lexically only when it does not.
std::string WithPhysicalDotDots(std::string_view hostPath) {
    // end moves past the last ".." that is a whole name; "a..b" does not count. For "/l/../x",
    // realpath resolves the head "/l/.." and "/x" is appended to its result; a head that cannot be
    // resolved leaves the whole path to lexical cleaning.
    std::size_t end = std::string_view::npos;
    for (std::size_t i = hostPath.find(".."); i != std::string_view::npos;
         i = hostPath.find("..", i + 1)) {
        const bool starts = i == 0 || hostPath[i - 1] == '/';
        const bool ends = i + 2 == hostPath.size() || hostPath[i + 2] == '/';
        if (starts && ends) end = i + 2;
    }
    if (end == std::string_view::npos) return std::string(hostPath);
    const std::string head(hostPath.substr(0, end));
    // realpath allocates its result; the unique_ptr frees it.
    std::unique_ptr<char, void (*)(void*)> resolved(realpath(head.c_str(), nullptr), free);
    if (!resolved) return std::string(hostPath);
    return resolved.get() + std::string(hostPath.substr(end));
}

}  // namespace

AtPath ToAtPath(const std::string& hostPath) {
    int fd = -1;
    // Slashes after the descriptor number are skipped: "/proc/self/fd/5//a" gives folder 5 and
    // name "a".
    std::size_t end = OpenFolderEnd(hostPath, fd);
    while (end > 0 && end < hostPath.size() && hostPath[end] == '/') ++end;
    // The open folder itself stays a path: its lstat is that of the /proc link.
    if (end == 0 || end == hostPath.size()) return {AT_FDCWD, hostPath.c_str()};
    return {fd, hostPath.c_str() + end};
}

std::string HostNameToWindows(std::string_view hostName) {
    // A name without a backslash is returned as it is, with no copy character by character.
    if (hostName.find('\\') == std::string_view::npos) return std::string(hostName);
    std::string out;
    for (char c : hostName) {
        if (c == '\\')
            out += kBackslashStandIn;
        else
            out += c;
    }
    return out;
}

// Purely lexical, and the result is always absolute: ".." at the root is dropped and a relative
// input gains a leading '/'. So "/a//b/./../c/" gives "/a/c", "/../a" gives "/a" and "" gives "/".
std::string NormalizeHostPath(std::string_view hostPath) {
    std::vector<std::string_view> names;
    std::size_t i = 0;
    while (i < hostPath.size()) {
        std::size_t end = hostPath.find('/', i);
        if (end == std::string_view::npos) end = hostPath.size();
        std::string_view name = hostPath.substr(i, end - i);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        i = end + 1;
    }
    std::string out;
    for (std::string_view name : names) {
        out += '/';
        out += name;
    }
    return out.empty() ? "/" : out;
}

std::string HostPathToDriveZ(std::string_view hostPath) {
    std::string normal = NormalizeHostPath(hostPath);
    std::string out = "Z:";
    if (normal == "/") return out + "\\";
    std::size_t i = 1;
    while (i <= normal.size()) {
        std::size_t end = normal.find('/', i);
        if (end == std::string::npos) end = normal.size();
        out += '\\';
        out += HostNameToWindows(std::string_view(normal).substr(i, end - i));
        i = end + 1;
    }
    return out;
}

// Drives are read on first use, not here.
PathMap::PathMap(std::string prefixHostPath) : prefix_(std::move(prefixHostPath)) {}

void PathMap::LoadDrives() {
    // Loaded only once: links changed after the first lookup are not seen by this map.
    if (drivesLoaded_) return;
    drivesLoaded_ = true;
    const std::string devices = Join(prefix_, "dosdevices");
    bool any = false;
    for (int letter = 0; letter < 26; ++letter) {
        // Each link is named by a lower-case letter and a colon inside dosdevices, e.g.
        // dosdevices/c:.
        const std::string link =
            Join(devices, std::string(1, static_cast<char>('a' + letter)) + ":");
        struct stat st;
        if (!Lstat(link, st)) continue;
        std::string target = link;  // a plain folder standing in for the link
        if (S_ISLNK(st.st_mode)) {
            char buffer[PATH_MAX];
            // readlink does not end the text with a NUL, so the byte count n gives the length.
            ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
            if (n <= 0) continue;
            target.assign(buffer, static_cast<std::size_t>(n));
            // A relative target is taken from dosdevices: "../drive_c" becomes
            // <prefix>/dosdevices/../drive_c, which NormalizeHostPath cleans to <prefix>/drive_c.
            if (target.front() != '/') target = Join(devices, target);
        }
        Drive& drive = drives_[static_cast<std::size_t>(letter)];
        drive.target = NormalizeHostPath(target);
        char canonical[PATH_MAX];
        // canonical falls back to the link's own target when realpath fails, for instance when the
        // target is missing.
        drive.canonical = realpath(link.c_str(), canonical) ? canonical : drive.target;
        any = true;
    }
    // The defaults below apply only when no letter had any entry.
    if (any) return;
    // A prefix that no Wine has started yet has no links; Wine would make these two.
    drives_['c' - 'a'].target = drives_['c' - 'a'].canonical =
        NormalizeHostPath(Join(prefix_, "drive_c"));
    drives_['z' - 'a'].target = drives_['z' - 'a'].canonical = "/";
}

bool PathMap::Parse(std::string_view path, Parsed& parsed) {
    // A path with an embedded NUL is refused, since the C-string host calls would cut it there.
    if (path.find('\0') != std::string_view::npos) return false;
    // At most one of the two leads is stripped, and only once.
    for (std::string_view lead : {"\\\\?\\", "\\??\\"}) {
        if (path.substr(0, lead.size()) == lead) {
            path.remove_prefix(lead.size());
            break;
        }
    }
    if (path.empty()) return false;
    // A single leading '/' marks a native host path; "//" falls through to the refusal of UNC
    // paths below.
    if (path.front() == '/' && (path.size() < 2 || path[1] != '/')) {
        parsed.drive = -1;
    } else if (path.size() >= 2 && path[1] == ':' &&
               ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        // Setting bit 0x20 lowers an ASCII letter, so 'C' and 'c' both give drive 2.
        parsed.drive = (path[0] | 0x20) - 'a';
        path.remove_prefix(2);
    } else {
        return false;  // relative, UNC or device paths
    }
    std::size_t i = 0;
    // Both separators split names, and ".." and "." are applied lexically, with ".." above the
    // root dropped: "\\?\C:\Windows\..\x" gives drive 2 and the single name "x". An empty rest, as
    // in "C:", leaves no names and so names the drive's root.
    while (i <= path.size()) {
        std::size_t end = path.find_first_of("\\/", i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view name = path.substr(i, end - i);
        if (name == "..") {
            if (!parsed.names.empty()) parsed.names.pop_back();
        } else if (!name.empty() && name != ".") {
            parsed.names.push_back(HostNameFromWindows(name));
        }
        i = end + 1;
    }
    return true;
}

std::string PathMap::RootOf(const Parsed& parsed) {
    // Native paths start at the host root; a drive without a link has an empty target, which
    // callers turn into an empty result.
    if (parsed.drive < 0) return "/";
    LoadDrives();
    return drives_[static_cast<std::size_t>(parsed.drive)].target;
}

std::string PathMap::ToHostExact(std::string_view windowsPath) {
    // Neither anchors nor the file system are consulted; only the drive links may be read.
    Parsed parsed;
    if (!Parse(windowsPath, parsed)) return "";
    std::string root = RootOf(parsed);
    if (root.empty()) return "";
    return JoinAll(root, parsed.names, 0, parsed.names.size());
}

HostEntry PathMap::Resolve(std::string_view windowsPath) { return ResolveAny(windowsPath, false); }

HostEntry PathMap::ResolveNew(std::string_view windowsPath) {
    return ResolveAny(windowsPath, true);
}

HostEntry PathMap::ResolveAny(std::string_view windowsPath, bool spelledMissing) {
    Parsed parsed;
    if (!Parse(windowsPath, parsed)) return {};
    std::string anchorPath;
    // FindAnchor runs only when some folder is anchored; a nonzero count means the path leads
    // through that descriptor.
    const std::size_t anchoredNames = anchors_.empty() ? 0 : FindAnchor(parsed, anchorPath);
    if (anchoredNames > 0) return ResolveBelow(anchorPath, parsed, anchoredNames, spelledMissing);
    return ResolveParsed(parsed, spelledMissing);
}

HostEntry PathMap::ResolvePlain(std::string_view windowsPath) {
    Parsed parsed;
    if (!Parse(windowsPath, parsed)) return {};
    // Anchors are skipped entirely, so the path runs through the names above.
    return ResolveParsed(parsed);
}

std::string PathMap::Spelled(std::string_view windowsPath) {
    Parsed parsed;
    if (!Parse(windowsPath, parsed)) return "";
    std::string anchorPath;
    const std::size_t anchoredNames = anchors_.empty() ? 0 : FindAnchor(parsed, anchorPath);
    // Chooses the base as ResolveAny does, but with no lstat, so a missing name costs nothing
    // here.
    if (anchoredNames > 0)
        return JoinAll(anchorPath, parsed.names, anchoredNames, parsed.names.size());
    const std::string root = RootOf(parsed);
    return root.empty() ? "" : JoinAll(root, parsed.names, 0, parsed.names.size());
}

HostEntry PathMap::ResolveParsed(const Parsed& parsed, bool spelledMissing) {
    const std::string root = RootOf(parsed);
    if (root.empty()) return {};
    HostEntry entry;
    entry.path = JoinAll(root, parsed.names, 0, parsed.names.size());
    // The exact spelling is tried first unless the caller knows it is missing; a drive root has no
    // spelling to skip and is always checked.
    if ((!spelledMissing || parsed.names.empty()) && Lstat(entry.path, entry.status)) {
        entry.exists = entry.parentExists = true;
        return entry;
    }
    if (parsed.names.empty()) return entry;

    // parentKey is the drive number and each folded name but the last, so all files of one folder,
    // written in any case, share one matchedFolders_ entry.
    const std::size_t last = parsed.names.size() - 1;
    std::string parentKey = std::to_string(parsed.drive);
    for (std::size_t i = 0; i < last; ++i) parentKey += '\\' + FoldCase(parsed.names[i]);
    const std::string exactParent = JoinAll(root, parsed.names, 0, last);

    // For a folder already matched by case, the last name is tried as spelled, then by case; a
    // missing name keeps its spelling so that it can be created.
    auto known = matchedFolders_.find(parentKey);
    if (known != matchedFolders_.end()) {
        HostEntry cached;
        cached.path = Join(known->second, parsed.names[last]);
        if (Lstat(cached.path, cached.status)) {
            cached.exists = cached.parentExists = true;
            return cached;
        }
        bool readable = false;
        std::string match = FindByCase(known->second, parsed.names[last], readable);
        if (readable) {
            cached.parentExists = true;
            if (!match.empty()) {
                cached.path = Join(known->second, match);
                cached.exists = Lstat(cached.path, cached.status);
            }
            return cached;
        }
        matchedFolders_.erase(known);  // renamed or removed since
    }
    // exactParent lets Walk skip the lstat of the spelled path, which is known or taken to fail.
    return Walk(root, parsed.names, exactParent, &parentKey);
}

HostEntry PathMap::ResolveBelow(const std::string& anchorPath, const Parsed& parsed,
                                std::size_t anchoredNames, bool spelledMissing) {
    // FindAnchor stops before the last name, so rest is never empty and rest.size() - 1 below
    // cannot wrap.
    const std::vector<std::string> rest(parsed.names.begin() + anchoredNames, parsed.names.end());
    HostEntry entry;
    entry.path = JoinAll(anchorPath, rest, 0, rest.size());
    if (!spelledMissing && Lstat(entry.path, entry.status)) {
        entry.exists = entry.parentExists = true;
        return entry;
    }
    // A descriptor's path is no name to remember a matched folder by.
    return Walk(anchorPath, rest, JoinAll(anchorPath, rest, 0, rest.size() - 1), nullptr);
}

std::string PathMap::AnchorKey(std::string_view windowsFolder) {
    // Names are kept as spelled, after the same backslash mapping that Parse applies, so they
    // match FindAnchor's keys; "" for a path Parse refuses.
    Parsed parsed;
    if (!Parse(windowsFolder, parsed)) return "";
    std::string key = std::to_string(parsed.drive);
    for (const std::string& name : parsed.names) AppendToKey(key, name);
    return key;
}

std::size_t PathMap::FindAnchor(const Parsed& parsed, std::string& anchorPath) const {
    std::size_t anchoredNames = 0;
    std::string key = std::to_string(parsed.drive);
    // The loop stops before the last name, so a path to the anchored folder itself never goes
    // through its descriptor. A deeper match overwrites an outer one, and of several descriptors
    // for one folder the oldest is used.
    for (std::size_t i = 0; i + 1 < parsed.names.size(); ++i) {
        AppendToKey(key, parsed.names[i]);
        const auto found = anchors_.find(key);
        if (found == anchors_.end()) continue;
        anchoredNames = i + 1;
        anchorPath = OpenFolderPath(found->second.front());
    }
    return anchoredNames;
}

void PathMap::Anchor(std::string_view windowsFolder, int folderFd) {
    // /proc is checked once and the answer kept; without it, or with a negative descriptor,
    // nothing is anchored.
    if (procUsable_ < 0) procUsable_ = ::access("/proc/self/fd", X_OK) == 0 ? 1 : 0;
    if (procUsable_ == 0 || folderFd < 0) return;
    std::string key = AnchorKey(windowsFolder);
    // Anchoring the same descriptor twice stores it twice.
    if (!key.empty()) anchors_[key].push_back(folderFd);
}

void PathMap::Unanchor(std::string_view windowsFolder, int folderFd) {
    const auto found = anchors_.find(AnchorKey(windowsFolder));
    if (found == anchors_.end()) return;
    // std::erase drops every copy of the descriptor; the key is removed once no descriptor is
    // left.
    std::erase(found->second, folderFd);
    if (found->second.empty()) anchors_.erase(found);
}

HostEntry PathMap::Walk(const std::string& root, const std::vector<std::string>& names,
                        const std::string& exactParent, const std::string* cacheKey) {
    HostEntry entry;
    std::string folder = root;
    // Each name is tried as spelled, then by case; a missing folder ends the walk, with the rest
    // kept as spelled and neither flag set.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        std::string next = Join(folder, names[i]);
        struct stat st;
        // The exact spelling of the whole path is known to be missing.
        bool found = !(last && folder == exactParent) && Lstat(next, st);
        bool readable = true;
        // readable stays true when the exact name was found, since its folder then plainly exists.
        if (!found) {
            std::string match = FindByCase(folder, names[i], readable);
            if (!match.empty()) {
                next = Join(folder, match);
                // A listed name may have gone since the listing, so the match is checked with
                // lstat.
                found = Lstat(next, st);
            }
        }
        if (last) {
            entry.path = next;
            entry.exists = found;
            entry.parentExists = readable;
            if (found) entry.status = st;
            // The parent is remembered only when it differs from the spelled parent, that is, when
            // some folder above was found by case; at the cap the whole map is dropped.
            if (cacheKey && readable && folder != exactParent) {
                if (matchedFolders_.size() >= kMaxMatchedFolders) matchedFolders_.clear();
                matchedFolders_[*cacheKey] = folder;
            }
            return entry;
        }
        if (!found) {
            entry.path = JoinAll(next, names, i + 1, names.size());
            return entry;
        }
        folder = next;
    }
    // Reached only when there are no names: the root itself, not checked.
    entry.path = root;
    return entry;
}

PathMap::CaseIndex* PathMap::CurrentIndex(const std::string& folder, const struct stat& status) {
    // The index counts as current only while the device, inode and both times are unchanged;
    // otherwise it is erased so that the caller lists the folder anew.
    const auto found = caseIndexes_.find(folder);
    if (found == caseIndexes_.end()) return nullptr;
    const CaseIndex& index = found->second;
    if (index.device == status.st_dev && index.inode == status.st_ino &&
        SameTime(index.modified, status.st_mtim) && SameTime(index.changed, status.st_ctim))
        return &found->second;
    caseIndexes_.erase(found);
    return nullptr;
}

std::string PathMap::FindByCase(const std::string& folder, std::string_view name,
                                bool& folderReadable) {
    struct stat status;
    // StatFolder follows links, so a link to a folder is searched too; anything that is not a
    // folder counts as unreadable.
    folderReadable = StatFolder(folder, status) && S_ISDIR(status.st_mode);
    if (!folderReadable) return "";
    CaseIndex* index = CurrentIndex(folder, status);
    if (!index) {
        // Reached when there is no current index; a folder that cannot be opened is reported
        // unreadable.
        std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
        folderReadable = dir != nullptr;
        if (!dir) return "";
        ++folderListings_;
        // At the cap every index is dropped; no index pointer is held at this point, so none is
        // left dangling.
        if (caseIndexes_.size() >= kMaxIndexedFolders) caseIndexes_.clear();
        // Stamped as before the listing: a change while it is read shows at the next lookup.
        index = &caseIndexes_[folder];
        *index = CaseIndex{status.st_dev, status.st_ino, status.st_mtim, status.st_ctim, {}};
        // Every entry, "." and ".." included, is filed under its folded name with its exact
        // spelling.
        while (dirent* entry = readdir(dir.get()))
            index->names[FoldCase(entry->d_name)].emplace_back(entry->d_name);
    }
    const auto found = index->names.find(FoldCase(name));
    // An empty list can remain after NoteChange has removed the only spelling.
    if (found == index->names.end() || found->second.empty()) return "";
    // Byte order decides: of "Readme" and "README" the latter wins, since 'E' sorts before 'e'.
    return *std::min_element(found->second.begin(), found->second.end());
}

void PathMap::NoteAdded(const std::string& hostPath) {
    const auto [folder, name] = SplitLastName(hostPath);
    NoteChange(folder, {}, name);
}

void PathMap::NoteRemoved(const std::string& hostPath) {
    const auto [folder, name] = SplitLastName(hostPath);
    NoteChange(folder, name, {});
}

void PathMap::NoteRenamed(const std::string& fromHostPath, const std::string& toHostPath) {
    const auto [fromFolder, fromName] = SplitLastName(fromHostPath);
    const auto [toFolder, toName] = SplitLastName(toHostPath);
    // Within one folder a single NoteChange does both, so the folder is stat'd once.
    if (fromFolder == toFolder) return NoteChange(fromFolder, fromName, toName);
    NoteChange(fromFolder, fromName, {});
    NoteChange(toFolder, {}, toName);
}

void PathMap::NoteChange(const std::string& folder, std::string_view removed,
                         std::string_view added) {
    // Nothing happens for a folder that was never indexed; a folder that cannot be stat'd loses
    // its index.
    if (caseIndexes_.empty()) return;
    const auto found = caseIndexes_.find(folder);
    if (found == caseIndexes_.end()) return;
    struct stat status;
    if (!StatFolder(folder, status)) {
        caseIndexes_.erase(found);
        return;
    }
    CaseIndex& index = found->second;
    // names[...] may leave an empty list behind, which FindByCase treats as no match.
    if (!removed.empty()) std::erase(index.names[FoldCase(removed)], removed);
    if (!added.empty()) {
        std::vector<std::string>& spellings = index.names[FoldCase(added)];
        // Any earlier copy of the spelling is dropped first, so a name is never listed twice.
        std::erase(spellings, added);
        spellings.emplace_back(added);
    }
    // Stamping the folder's times after this process's own change keeps the index current, so the
    // next lookup does not list the folder again.
    index.modified = status.st_mtim;
    index.changed = status.st_ctim;
}

std::string PathMap::ToWindows(std::string_view hostPath) {
    // A relative path has no Windows form.
    if (hostPath.empty() || hostPath.front() != '/') return "";
    // Each ".." is resolved on the host first, then the rest is cleaned lexically.
    const std::string path = NormalizeHostPath(WithPhysicalDotDots(hostPath));
    LoadDrives();
    int bestLetter = -1;
    std::size_t bestLength = 0;
    for (int letter = 0; letter < 26; ++letter) {
        const Drive& drive = drives_[static_cast<std::size_t>(letter)];
        // Both the link's target and its resolved form are compared; the longest target that holds
        // the path wins, and on a tie the earlier letter stays.
        for (const std::string* target : {&drive.target, &drive.canonical}) {
            if (Within(path, *target) && (bestLetter < 0 || target->size() > bestLength)) {
                bestLetter = letter;
                bestLength = target->size();
            }
        }
    }
    // No drive holds the path, so all of it is mapped under Z:.
    if (bestLetter < 0) return HostPathToDriveZ(path);
    // With C: at "/p/drive_c", "/p/drive_c/Windows" leaves "/Windows", which becomes "Z:\Windows"
    // and then "C:\Windows"; the target path itself gives "C:\". A target of "/" keeps the whole
    // path.
    std::string rest = bestLength == 1 ? path : path.substr(bestLength);
    std::string windows = HostPathToDriveZ(rest.empty() ? "/" : rest);
    windows[0] = static_cast<char>('A' + bestLetter);
    return windows;
}

}  // namespace kw::platform
