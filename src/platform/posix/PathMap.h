#pragma once
// Windows paths of a prefix and host paths. A drive is the target of the prefix's
// dosdevices/<x>: link; each name is taken as written first and, only when that does not exist,
// matched without regard to case, as Windows would find it.

#include <sys/stat.h>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kw::platform {

/// A host name may hold a backslash, which would split a Windows path; it is shown as U+F05C
/// (the private-use form Wine gives characters a Windows name cannot hold), and mapped back.
std::string HostNameToWindows(std::string_view hostName);
/// The host name a Windows name of HostNameToWindows stands for.
std::string HostNameFromWindows(std::string_view windowsName);
/// "Z:\..." for an absolute host path, without looking at any drive.
std::string HostPathToDriveZ(std::string_view hostPath);

/// Where a Windows path leads on the host.
struct HostEntry {
    std::string path;           ///< host path; "" when the path names no known drive
    bool exists = false;        ///< the entry itself exists; `status` is its lstat then
    bool parentExists = false;  ///< the folder that holds (or would hold) it exists
    struct stat status {};
};

/// Not thread-safe: it caches drive targets and the folders it had to match by case.
class PathMap {
  public:
    explicit PathMap(std::string prefixHostPath);

    /// The entry a Windows path (or a native absolute path) names. Taking the exact spelling costs
    /// one lstat; only when that fails are names matched without regard to case. Names that do not
    /// exist keep their spelling, so that the path can be created. Below an anchored folder the
    /// path leads through that open folder (see Anchor).
    HostEntry Resolve(std::string_view windowsPath);
    /// Resolve for a name about to be created by a call that itself refuses an existing name of
    /// the exact spelling (a rename that never replaces): only the other spellings are looked
    /// for, by case, which spares the lstat of the spelled name.
    HostEntry ResolveNew(std::string_view windowsPath);
    /// Resolve without anchors: the host path as other programs see it.
    HostEntry ResolvePlain(std::string_view windowsPath);

    /// While `folderFd` (an open folder listed as `windowsFolder`) is anchored, paths below that
    /// folder lead through the open folder itself (/proc/self/fd/<fd>/...), never again through
    /// the names above it: a folder renamed or swapped for a symbolic link since it was opened
    /// cannot send an operation elsewhere. Paths are matched as spelled; the innermost anchored
    /// folder wins. Without /proc nothing is anchored.
    void Anchor(std::string_view windowsFolder, int folderFd);
    void Unanchor(std::string_view windowsFolder, int folderFd);
    /// The host path Resolve tries first (the names as spelled, through an anchor when there is
    /// one), without looking at the file system beyond the drive links: an operation that fails
    /// on a missing name anyway can try it before paying for Resolve.
    std::string Spelled(std::string_view windowsPath);
    /// The host path as written, without looking at the file system beyond the drive links.
    std::string ToHostExact(std::string_view windowsPath);
    /// The Windows path of an absolute host path: the drive with the longest target that holds
    /// it, else Z:. "" for a relative path. A ".." means what it means on the host: the parent of
    /// where the names before it lead, links followed.
    std::string ToWindows(std::string_view hostPath);

    /// Tell the map of a name this process just created or removed (a host path as Resolve gave
    /// it), so that the folder's names by case stay known without listing the folder again.
    void NoteAdded(const std::string& hostPath);
    void NoteRemoved(const std::string& hostPath);
    /// Both at once: a rename within one folder costs one look at the folder, not two.
    void NoteRenamed(const std::string& fromHostPath, const std::string& toHostPath);
    /// How many times a folder was listed to match a name by case.
    std::size_t FolderListings() const { return folderListings_; }

  private:
    struct Drive {
        std::string target;     ///< as the link says, made absolute ("" = no such drive)
        std::string canonical;  ///< the same with every link resolved
    };
    struct Parsed {
        int drive = -1;  ///< 0 = A: ... 25 = Z:, -1 = a native host path
        std::vector<std::string> names;
    };

    bool Parse(std::string_view windowsPath, Parsed& parsed);
    std::string RootOf(const Parsed& parsed);
    void LoadDrives();
    /// `cacheKey`: where a folder matched by case is remembered (nullptr: nowhere).
    HostEntry Walk(const std::string& root, const std::vector<std::string>& names,
                   const std::string& exactParent, const std::string* cacheKey);
    std::string AnchorKey(std::string_view windowsFolder);
    /// The innermost anchored folder above the last name: its /proc path, and how many names
    /// lead to it (0: none).
    std::size_t FindAnchor(const Parsed& parsed, std::string& anchorPath) const;
    /// `spelledMissing`: see ResolveNew.
    HostEntry ResolveAny(std::string_view windowsPath, bool spelledMissing);
    HostEntry ResolveParsed(const Parsed& parsed, bool spelledMissing = false);
    HostEntry ResolveBelow(const std::string& anchorPath, const Parsed& parsed,
                           std::size_t anchoredNames, bool spelledMissing);

    /// The names of one folder by their case-folded form. It stands for the folder while the
    /// folder's identity and change times are those seen when it was listed or last changed
    /// through NoteAdded/NoteRemoved; any other change makes the next lookup list it anew. So a
    /// folder of many files that this process renames in (the secure deletion does, nine times a
    /// file) is listed once, not once a rename. The kernel keeps a folder's times in clock ticks
    /// of a few milliseconds: a name another program adds within the tick of a listing or of a
    /// change of ours is matched only in its exact spelling until the folder changes again.
    struct CaseIndex {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec changed{};
        std::unordered_map<std::string, std::vector<std::string>> names;
    };
    /// The folder's entry whose name matches `name` without regard to case ("" when none). Of
    /// several such entries the smallest name wins, so that the choice does not depend on
    /// listing order.
    std::string FindByCase(const std::string& folder, std::string_view name, bool& folderReadable);
    /// The folder's index when it still stands for the folder, else nullptr.
    CaseIndex* CurrentIndex(const std::string& folder, const struct stat& status);
    /// `removed`/`added`: a name of `folder` ("" for none).
    void NoteChange(const std::string& folder, std::string_view removed, std::string_view added);

    std::string prefix_;
    bool drivesLoaded_ = false;
    std::array<Drive, 26> drives_;
    /// Folded Windows folder -> host folder, for folders found only by case-insensitive matching,
    /// so that the files of one such folder cost no walk each.
    std::unordered_map<std::string, std::string> matchedFolders_;
    /// Folder key (drive and names as spelled) -> open folder descriptors, oldest first.
    std::unordered_map<std::string, std::vector<int>> anchors_;
    int procUsable_ = -1;  ///< -1 not yet known
    /// Host folder path (as looked up) -> its names by case.
    std::unordered_map<std::string, CaseIndex> caseIndexes_;
    std::size_t folderListings_ = 0;
};

/// A host path as a folder descriptor and a name below it, for the *at system calls. A path
/// through an anchor (/proc/self/fd/<fd>/...) goes to the open folder directly, sparing the
/// kernel the walk through /proc on every call; it names the same entry. Any other path is
/// taken as it is. `name` points into the host path, which must outlive it.
struct AtPath {
    int folder;
    const char* name;
};
AtPath ToAtPath(const std::string& hostPath);
/// Lexically cleaned absolute host path: no "//", ".", "..", or trailing "/".
std::string NormalizeHostPath(std::string_view hostPath);

}  // namespace kw::platform
