/*
 * Implements the registry over the three hive files of a Wine prefix, each read lazily into a Hive
 * tree and kept in a HiveFile with its state and file stamp. Each call resolves its root and
 * subkey through Resolve and Walk, which refresh a hive at most once per call, follow link keys
 * across hives and create keys when asked. Writing calls first check that no wineserver runs for
 * the prefix, then change the tree and mark the file dirty. Commit saves dirty hives by atomic
 * replacement, or EndBatch does when a batch is open. A file that changed on disk since it was
 * read is reloaded, dropping unsaved changes, or makes the save fail.
 */
#include "platform/posix/WineRegistry.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "platform/posix/WholeFile.h"
#include "platform/posix/WineHive.h"
#include "platform/posix/WineServer.h"

namespace kw::platform {
namespace {

// Indices into hives_, fixed by the constructor; SaveChanged saves the hives in this order.
constexpr int kMachine = 0;
constexpr int kDefaultUser = 1;
constexpr int kCurrentUser = 2;
// The only user SID that HKEY_USERS and link targets recognise, matched without regard to case.
constexpr std::u16string_view kUserSid = u"S-1-5-21-0-0-0-1000";
// Bounds chains of link keys in Walk, so a link loop ends with kErrorFileNotFound after 16 hops.
constexpr int kMaxLinkHops = 16;
// Wine refuses longer names, and would drop such keys and values when it loads the hive.
constexpr std::size_t kMaxKeyNameUnits = 255;
// Checked by SetValue only; Walk checks kMaxKeyNameUnits only for keys it creates.
constexpr std::size_t kMaxValueNameUnits = 16383;
// File time stamps come from a clock that ticks in steps (a jiffy on Linux): a file read within
// this span after its last change may change again without a new stamp.
constexpr std::int64_t kRacyNs = 100'000'000;

// Wall-clock nanoseconds since 1970, the same scale as FileStamp's times, so IsRacy can subtract
// the two directly.
std::int64_t NowNs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// FILETIME counts 100 ns ticks from 1601: nanoseconds divided by 100 plus the 1970 offset. For
// example, NowNs() = 1'000'000'000 (one second after 1970) gives 10'000'000 + kFileTimeOf1970.
std::uint64_t NowFileTime() { return static_cast<std::uint64_t>(NowNs() / 100) + kFileTimeOf1970; }

// A file's identity and version as stat reports them. Stamps compare equal only when device,
// inode, size, mtime and ctime all match, so a file replaced by rename shows a new inode even when
// its mtime is equal.
struct FileStamp {
    bool valid = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st) {
    return {true,
            st.st_dev,
            st.st_ino,
            st.st_size,
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

// True when the read began less than 100 ms after the file's mtime. For example, mtime t and a
// read at t + 50 ms is racy, so the content hash is kept and compared on later checks.
bool IsRacy(const FileStamp& stamp, std::int64_t seenAtNs) {
    return seenAtNs - stamp.mtimeNs < kRacyNs;
}

// Used only to tell whether a racy file's content is the same as at the earlier read.
std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

// The stamp is taken before reading: a change made meanwhile shows as a new stamp next time.
bool ReadHive(const std::string& path, std::string& content, FileStamp& stamp, WinError& error) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // Load tells a missing file from other failures by the code this yields.
        error = WinErrorFromErrno(errno);
        return false;
    }
    stamp = StampOf(st);
    std::optional<std::string> text = ReadWholeFile(path, error);
    if (!text) return false;
    content = std::move(*text);
    return true;
}

// Root names appear only in error texts; "?" covers a value outside the enum.
const char* RootName(RegRoot root) {
    switch (root) {
        case RegRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RegRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case RegRoot::Users:
            return "HKEY_USERS";
        case RegRoot::CurrentConfig:
            return "HKEY_CURRENT_CONFIG";
    }
    return "?";
}

// True for an empty subkey or one made only of backslashes, which both name the root itself, e.g.
// "" or "\\\\".
bool NamesOnlySeparators(std::string_view subkey) {
    return subkey.find_first_not_of('\\') == std::string_view::npos;
}

// Splits off the first non-empty component of a backslash path.
std::u16string_view FirstComponent(std::u16string_view& path) {
    // Skips the empty components left by leading, doubled or trailing backslashes and advances
    // path past what it consumed. An empty result means the path is used up. For example,
    // "\\A\\\\B" yields "A" and leaves "\\B", then yields "B" and leaves "".
    while (!path.empty()) {
        std::size_t cut = path.find(u'\\');
        std::u16string_view name = path.substr(0, cut);
        path = cut == std::u16string_view::npos ? std::u16string_view() : path.substr(cut + 1);
        if (!name.empty()) return name;
    }
    return {};
}

// `\Registry\Machine\...`, `\Registry\User\.Default\...`, `\Registry\User\<sid>\...`.
bool LinkTarget(const HiveKey& link, int& hive, std::u16string& rest) {
    // Only an absolute path under \Registry that names Machine, .Default or the prefix's SID maps
    // to a hive; any other target is not followed. For example, "\\Registry\\Machine\\Software\\X"
    // gives kMachine with rest "Software\\X". Every component compares without regard to case.
    const HiveValue* value = link.Value(u"SymbolicLinkValue");
    if (!value) return false;
    std::u16string units = Utf8ToUtf16(RegData{RegType::Link, value->data}.AsString());
    if (units.empty() || units[0] != u'\\') return false;
    std::u16string_view path = units;
    if (CompareNames(FirstComponent(path), u"Registry") != 0) return false;
    std::u16string_view top = FirstComponent(path);
    if (CompareNames(top, u"Machine") == 0) {
        hive = kMachine;
    } else if (CompareNames(top, u"User") == 0) {
        std::u16string_view user = FirstComponent(path);
        if (CompareNames(user, u".Default") == 0)
            hive = kDefaultUser;
        else if (CompareNames(user, kUserSid) == 0)
            hive = kCurrentUser;
        else
            return false;
    } else {
        return false;
    }
    rest = path;
    return true;
}

// What a hive read with unreadable lines says of itself, also when it refuses a change: the
// file, its first such line, and that it is left as it is.
std::string UnreadableText(const Hive& hive) {
    // For example, three skipped lines give the first line's text followed by " (and 2 more
    // unreadable lines); the file is read without them and not changed".
    std::string text = hive.firstUnreadable;
    if (hive.unreadableLines > 1)
        text += " (and " + std::to_string(hive.unreadableLines - 1) + " more unreadable lines)";
    return text + "; the file is read without them and not changed";
}

std::string ServerRunningText(const WineServerState& server) {
    // Names the server by its pid when known, otherwise by its directory.
    std::string who = server.pid ? "wineserver pid " + std::to_string(server.pid)
                                 : "wineserver in " + server.serverDir;
    return "Wine is running for this prefix (" + who +
           "); registry changes would be lost: close the Windows programs and try again";
}

}  // namespace

// Per-file state. Unknown means the file is not looked at yet, or was forgotten, so the next Use
// reloads it. Missing is an empty hive with the default header, which a save creates as a new
// file. Broken holds brokenCode and brokenText, which every Use reports until the file reads well
// again.
struct WineRegistry::HiveFile {
    enum class State { Unknown, Missing, Loaded, Broken };

    std::string path;
    std::string defaultHeader;
    State state = State::Unknown;
    Hive hive;
    FileStamp stamp;    // of the file the tree was read from (or written to)
    bool racy = false;  // the stamp alone cannot tell a change yet: compare contents
    // Meaningful only while racy is set.
    std::size_t contentHash = 0;
    bool dirty = false;
    WinError brokenCode = 0;
    std::string brokenText;
    // The call_ value at the last refresh, so a hive is checked at most once per registry call,
    // even when links lead into it again.
    unsigned checkedInCall = 0;
};

// Where Resolve ended up. parent and index let DeleteKey erase the key, and created tells whether
// the path's last component was just made.
struct WineRegistry::Target {
    HiveFile* file = nullptr;  // nullptr: HKEY_USERS itself
    HiveKey* key = nullptr;
    HiveKey* parent = nullptr;  // nullptr: the root of a hive
    std::size_t index = 0;      // of key among parent's subkeys
    bool created = false;
};

WineRegistry::WineRegistry(std::string prefixHostPath, std::vector<std::string> serverTempFolders)
    : prefix_(std::move(prefixHostPath)), serverTempFolders_(std::move(serverTempFolders)) {
    while (prefix_.size() > 1 && prefix_.back() == '/') prefix_.pop_back();
    auto make = [this](const char* fileName, const char* root) {
        auto file = std::make_unique<HiveFile>();
        file->path = prefix_ + "/" + fileName;
        // The backslashes in the roots passed below are doubled, as the file format escapes them.
        file->defaultHeader = std::string(";; All keys relative to ") + root;
        return file;
    };
    hives_[kMachine] = make("system.reg", "\\\\Machine");
    hives_[kDefaultUser] = make("userdef.reg", "\\\\User\\\\.Default");
    hives_[kCurrentUser] = make("user.reg", "\\\\User\\\\S-1-5-21-0-0-0-1000");
}

WineRegistry::~WineRegistry() = default;

// ---- hive files ----

void WineRegistry::Forget(HiveFile& file) {
    // Drops the tree and any unsaved change; the Unknown state makes the next Use read the file
    // again. brokenCode and brokenText are left as they are and are replaced whenever the file is
    // Broken again.
    file.state = HiveFile::State::Unknown;
    file.hive = Hive();
    file.stamp = {};
    file.racy = false;
    file.dirty = false;
}

void WineRegistry::Load(HiveFile& file) {
    Forget(file);
    std::string content;
    FileStamp stamp;
    WinError error = 0;
    // Taken before the stat inside ReadHive, so the racy test errs toward comparing contents.
    std::int64_t readStart = NowNs();
    if (!ReadHive(file.path, content, stamp, error)) {
        // A missing file is no error: it becomes an empty hive whose root is stamped now, so keys
        // can be created and saved as a new file.
        if (error == kErrorFileNotFound) {
            file.state = HiveFile::State::Missing;
            file.hive.header = file.defaultHeader;
            file.hive.root.modified = NowFileTime();
        } else {
            file.state = HiveFile::State::Broken;
            file.brokenCode = kErrorCantRead;
            file.brokenText = "cannot read " + file.path + ": " + WinErrorText(error);
        }
        return;
    }
    file.stamp = stamp;
    file.racy = IsRacy(stamp, readStart);
    file.contentHash = file.racy ? HashOf(content) : 0;
    // Preset before parsing, since ParseHive keeps it when the file has no header comment.
    file.hive.header = file.defaultHeader;
    std::string parseError;
    if (ParseHive(content, file.path, NowFileTime(), file.hive, parseError)) {
        file.state = HiveFile::State::Loaded;
        return;
    }
    // A failed parse keeps no partial tree.
    file.hive = Hive();
    file.state = HiveFile::State::Broken;
    file.brokenCode = kErrorBadDb;
    file.brokenText = parseError;
}

void WineRegistry::Refresh(HiveFile& file) {
    struct stat st;
    // When stat fails, a file already known Missing that is still absent needs nothing. Any other
    // case reloads: a vanished file becomes Missing, and other errors make it Broken.
    if (stat(file.path.c_str(), &st) != 0) {
        if (file.state != HiveFile::State::Missing || errno != ENOENT) Load(file);
        return;
    }
    // Unknown or Missing files that now exist always reach Load below.
    bool read = file.state == HiveFile::State::Loaded || file.state == HiveFile::State::Broken;
    if (read && StampOf(st) == file.stamp) {
        if (!file.racy) return;
        std::string content;
        FileStamp stamp;
        WinError error = 0;
        std::int64_t readStart = NowNs();
        // A racy file is read again. The tree is kept only when the stamp and the hash both still
        // match, and racy is then judged anew, so it clears once 100 ms have passed since the
        // mtime.
        if (ReadHive(file.path, content, stamp, error) && stamp == file.stamp &&
            HashOf(content) == file.contentHash) {
            file.racy = IsRacy(stamp, readStart);
            return;
        }
    }
    // Changed on disk: the file wins over changes not saved yet.
    Load(file);
}

WinError WineRegistry::Use(int hive) {
    HiveFile& file = *hives_[hive];
    // call_ advances once per Resolve, so this refresh runs once per hive per call.
    if (file.checkedInCall != call_) {
        Refresh(file);
        file.checkedInCall = call_;
    }
    if (file.state == HiveFile::State::Broken) return Fail(file.brokenCode, file.brokenText);
    // The machine hive, and user hives with no #arch line, are accepted without comparison.
    if (hive == kMachine || file.hive.arch.empty()) return 0;
    // Wine takes the machine hive's architecture (win32 when it names none) for the prefix's.
    HiveFile& machine = *hives_[kMachine];
    if (machine.checkedInCall != call_) {
        Refresh(machine);
        machine.checkedInCall = call_;
    }
    // If the machine hive is Missing or Broken, there is nothing to compare against, so the hive
    // is accepted.
    if (machine.state != HiveFile::State::Loaded) return 0;
    std::string expected = machine.hive.arch.empty() ? "win32" : machine.hive.arch;
    // For example, user.reg with #arch=win64 and system.reg naming none expects win32, which fails
    // as "…/user.reg:N: #arch=win64 does not match …/system.reg (win32)".
    if (file.hive.arch == expected) return 0;
    return Fail(kErrorBadDb, file.path + ":" + std::to_string(file.hive.archLine) +
                                 ": #arch=" + file.hive.arch + " does not match " + machine.path +
                                 " (" + expected + ")");
}

WinError WineRegistry::Save(HiveFile& file) {
    if (!file.dirty) return 0;
    struct stat st;
    bool exists = stat(file.path.c_str(), &st) == 0;
    // An existing file must be Loaded with the same stamp; a file that is absent must have been
    // Missing when read. For example, a file deleted after it was loaded gives exists false with
    // state Loaded, so the save is refused.
    bool unchanged = exists ? file.state == HiveFile::State::Loaded && StampOf(st) == file.stamp
                            : file.state == HiveFile::State::Missing;
    if (unchanged && exists && file.racy) {
        std::string content;
        FileStamp stamp;
        WinError error = 0;
        unchanged =
            ReadHive(file.path, content, stamp, error) && HashOf(content) == file.contentHash;
    }
    if (!unchanged) {
        // Forgetting drops the refused change, so the next call reads what is now on disk.
        Forget(file);
        return Fail(kErrorCantWrite, file.path +
                                         " changed on disk since it was read; the registry "
                                         "change was not saved");
    }
    // The current file size serves as a hint for the output's size.
    std::string text = SerializeHive(file.hive, exists ? static_cast<std::size_t>(st.st_size) : 0);
    if (WinError e = ReplaceFileAtomically(file.path, text)) {
        Forget(file);
        return Fail(e, "cannot save " + file.path + ": " + WinErrorText(e));
    }
    file.dirty = false;
    file.state = HiveFile::State::Loaded;
    if (stat(file.path.c_str(), &st) == 0) {
        file.stamp = StampOf(st);
        // Just written, the file is usually racy, so the hash of the written text is kept for the
        // next check.
        file.racy = IsRacy(file.stamp, NowNs());
        file.contentHash = HashOf(text);
    } else {
        // An invalid stamp never matches, so the next Refresh reloads.
        file.stamp = {};
    }
    return 0;
}

WinError WineRegistry::SaveChanged() {
    bool anyDirty = false;
    // The wineserver is looked for only when some hive has changes to save.
    for (auto& file : hives_) anyDirty = anyDirty || file->dirty;
    if (!anyDirty) return 0;
    WineServerState server = FindWineServer(prefix_, serverTempFolders_);
    if (server.running) {
        // With Wine running, the changes are dropped rather than kept for a later save.
        for (auto& file : hives_)
            if (file->dirty) Forget(*file);
        return Fail(kErrorAccessDenied, ServerRunningText(server));
    }
    WinError first = 0;
    // Every hive is tried even after one fails; the first error code is returned.
    for (auto& file : hives_) {
        WinError e = Save(*file);
        if (e && !first) first = e;
    }
    return first;
}

WinError WineRegistry::CheckWritable() {
    // Within a batch the server is checked once, and the result holds until EndBatch clears
    // batchWritable_.
    if (batchDepth_ > 0 && batchWritable_) return 0;
    WineServerState server = FindWineServer(prefix_, serverTempFolders_);
    if (server.running) return Fail(kErrorAccessDenied, ServerRunningText(server));
    if (batchDepth_ > 0) batchWritable_ = true;
    return 0;
}

// Inside a batch, changes stay in memory until the outermost EndBatch saves them.
WinError WineRegistry::Commit() { return batchDepth_ > 0 ? 0 : SaveChanged(); }

WinError WineRegistry::Fail(WinError code, std::string text) {
    lastError_ = std::move(text);
    return code;
}

WinError WineRegistry::RefuseUnreadable(const HiveFile& file) {
    // A hive with skipped lines is never changed, since saving it would lose them.
    if (file.hive.unreadableLines == 0) return 0;
    return Fail(kErrorCantWrite, UnreadableText(file.hive));
}

WinError WineRegistry::KeyFailure(WinError code, RegRoot root, std::string_view subkey) {
    std::string text = RootName(root);
    if (!NamesOnlySeparators(subkey)) text += "\\" + std::string(subkey);
    // Resolve maps only not-found and invalid-parameter codes here. For example,
    // HKEY_LOCAL_MACHINE with "Software\\X" gives "HKEY_LOCAL_MACHINE\\Software\\X: no such key".
    return Fail(code, text + (code == kErrorFileNotFound ? ": no such key"
                                                         : ": a key name is longer than 255"));
}

// ---- paths ----

WinError WineRegistry::Resolve(RegRoot root, std::string_view subkey, bool create, Target& target) {
    // Each public call resolves once, so the new value makes Use refresh each hive at most once
    // per call.
    ++call_;
    target = {};
    std::u16string path;
    int hive = kMachine;
    // HKEY_CLASSES_ROOT and HKEY_CURRENT_CONFIG are views into the machine hive: for example,
    // HKEY_CLASSES_ROOT with "CLSID" walks "Software\\Classes\\CLSID" there.
    switch (root) {
        case RegRoot::LocalMachine:
            break;
        case RegRoot::ClassesRoot:
            path = u"Software\\Classes\\";
            break;
        case RegRoot::CurrentConfig:
            path = u"System\\CurrentControlSet\\Hardware Profiles\\Current\\";
            break;
        case RegRoot::CurrentUser:
            hive = kCurrentUser;
            break;
        case RegRoot::Users: {
            // HKEY_USERS holds just the two users whose hives the prefix has.
            std::u16string full = Utf8ToUtf16(subkey);
            std::u16string_view rest = full;
            std::u16string_view user = FirstComponent(rest);
            // With no user named, the target stays empty, with a null file, which stands for
            // HKEY_USERS itself.
            if (user.empty()) return 0;
            if (CompareNames(user, u".Default") == 0)
                hive = kDefaultUser;
            else if (CompareNames(user, kUserSid) == 0)
                hive = kCurrentUser;
            else if (create)
                return Fail(kErrorAccessDenied, "HKEY_USERS holds only the prefix's users");
            else
                return KeyFailure(kErrorFileNotFound, root, subkey);
            // Walks only what follows the user component, within that user's hive.
            WinError e = Walk(hive, rest, create, 0, target);
            return e == kErrorFileNotFound || e == kErrorInvalidParameter
                       ? KeyFailure(e, root, subkey)
                       : e;
        }
        default:
            return Fail(kErrorInvalidHandle, "unknown registry root");
    }
    path += Utf8ToUtf16(subkey);
    WinError e = Walk(hive, path, create, 0, target);
    return e == kErrorFileNotFound || e == kErrorInvalidParameter ? KeyFailure(e, root, subkey) : e;
}

// Descends one component at a time, looking each up in its parent's sorted subkeys and, when
// create is set, inserting missing ones. When it meets a link key, the walk starts again in the
// target hive with the rest of the path appended, so a link is never the target itself. When
// creating, a hive with unreadable lines is refused before anything is changed.
WinError WineRegistry::Walk(int hive, std::u16string_view path, bool create, int hops,
                            Target& target) {
    if (WinError e = Use(hive)) return e;
    HiveFile& file = *hives_[hive];
    if (create) {
        if (WinError e = RefuseUnreadable(file)) return e;
    }
    HiveKey* key = &file.hive.root;
    HiveKey* parent = nullptr;
    std::size_t index = 0;
    bool created = false;
    for (std::u16string_view name = FirstComponent(path); !name.empty();
         name = FirstComponent(path)) {
        bool found = false;
        index = key->FindSubkey(name, found);
        if (!found) {
            if (!create) return kErrorFileNotFound;
            // The length limit applies only to keys being created; existing keys are found
            // whatever their length.
            if (name.size() > kMaxKeyNameUnits) return kErrorInvalidParameter;
            // The new key is inserted at index, where FindSubkey said it belongs, so
            // subkeys[index] below is that key.
            key->SubkeyOrNew(name, NowFileTime(), created);
            file.dirty = true;
        }
        // Overwritten at each step, so it ends telling whether the last component was new.
        created = !found;
        parent = key;
        key = parent->subkeys[index].get();
        // Links are followed when creating too, so new keys are made under the link's target.
        if (key->link) {
            int targetHive = kMachine;
            std::u16string targetPath;
            if (hops >= kMaxLinkHops || !LinkTarget(*key, targetHive, targetPath))
                return kErrorFileNotFound;
            // For example, a link to "\\Registry\\Machine\\A" with "B\\C" still to walk continues
            // as "A\\B\\C" in the machine hive.
            targetPath += u'\\';
            targetPath += path;
            return Walk(targetHive, targetPath, create, hops + 1, target);
        }
    }
    target = {&file, key, parent, index, created};
    return 0;
}

// ---- the registry calls ----

WinError WineRegistry::OpenKey(RegRoot root, std::string_view subkey) {
    Target target;
    // Only tells whether the key can be reached.
    return Resolve(root, subkey, false, target);
}

// The server is checked before any key is made, so a refused call changes nothing.
WinError WineRegistry::CreateKey(RegRoot root, std::string_view subkey, bool& created) {
    created = false;
    if (WinError e = CheckWritable()) return e;
    Target target;
    WinError e = Resolve(root, subkey, true, target);
    created = e == 0 && target.created;
    // Keys made before a failure stay, as on Windows; they are saved like any change.
    WinError saved = Commit();
    return e ? e : saved;
}

WinError WineRegistry::DeleteKey(RegRoot root, std::string_view subkey) {
    if (WinError e = CheckWritable()) return e;
    const std::string rootKeyStays = std::string(RootName(root)) + ": a root key stays";
    // Root keys cannot be deleted: an empty subkey, HKEY_USERS itself, or a hive's root such as
    // "HKEY_USERS\\.Default", which has no parent.
    if (NamesOnlySeparators(subkey)) return Fail(kErrorAccessDenied, rootKeyStays);
    Target target;
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    if (!target.file || !target.parent) return Fail(kErrorAccessDenied, rootKeyStays);
    // Checked only after resolving, since only then is the hive known, which may differ from the
    // root's when a link was followed.
    if (WinError e = RefuseUnreadable(*target.file)) return e;
    // Only keys without subkeys are deleted; values go with the key.
    if (!target.key->subkeys.empty())
        return Fail(kErrorAccessDenied, std::string(RootName(root)) + "\\" + std::string(subkey) +
                                            ": the key has subkeys");
    target.parent->subkeys.Erase(target.index);
    target.file->dirty = true;
    return Commit();
}

WinError WineRegistry::EnumKey(RegRoot root, std::string_view subkey, std::uint32_t index,
                               std::string& name) {
    Target target;
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    // HKEY_USERS itself lists the two users in this fixed order.
    if (!target.file) {
        static const char* const kUsers[] = {".Default", "S-1-5-21-0-0-0-1000"};
        if (index >= 2) return kErrorNoMoreItems;
        name = kUsers[index];
        return 0;
    }
    // Index n is the nth subkey in case-folded sorted order; an index past the end gives
    // kErrorNoMoreItems.
    if (index >= target.key->subkeys.size()) return kErrorNoMoreItems;
    name = Utf16ToUtf8(target.key->subkeys[index]->name);
    return 0;
}

WinError WineRegistry::EnumValue(RegRoot root, std::string_view subkey, std::uint32_t index,
                                 std::string& name) {
    Target target;
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    // HKEY_USERS itself holds no values, so enumerating it ends at once.
    if (!target.file || index >= target.key->values.size()) return kErrorNoMoreItems;
    name = Utf16ToUtf8(target.key->values[index].name);
    return 0;
}

WinError WineRegistry::QueryValue(RegRoot root, std::string_view subkey, std::string_view name,
                                  RegData& data) {
    Target target;
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    // An empty name looks up the default value.
    const HiveValue* value = target.file ? target.key->Value(Utf8ToUtf16(name)) : nullptr;
    if (!value)
        return Fail(kErrorFileNotFound, std::string(RootName(root)) + "\\" + std::string(subkey) +
                                            ": no value \"" + std::string(name) + "\"");
    data.type = static_cast<RegType>(value->type);
    data.bytes = value->data;
    return 0;
}

WinError WineRegistry::SetValue(RegRoot root, std::string_view subkey, std::string_view name,
                                const RegData& data) {
    if (WinError e = CheckWritable()) return e;
    Target target;
    // The key must already exist, since SetValue does not create it.
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    if (!target.file) return Fail(kErrorAccessDenied, "HKEY_USERS itself holds no values");
    if (WinError e = RefuseUnreadable(*target.file)) return e;
    std::u16string name16 = Utf8ToUtf16(name);
    if (name16.size() > kMaxValueNameUnits)
        return Fail(kErrorInvalidParameter,
                    "value name longer than 16383: " + std::string(name.substr(0, 40)) + "...");
    auto type = static_cast<std::uint32_t>(data.type);
    bool found = false;
    std::size_t index = target.key->FindValue(name16, found);
    if (found) {
        HiveValue& value = target.key->values[index];
        // Writing the same type and data leaves the hive clean, so nothing is saved or rewritten.
        if (value.type == type && value.data == data.bytes) return 0;
        value.type = type;
        value.data = data.bytes;
    } else {
        // Inserted at the sorted place FindValue returned, which keeps values ordered as Wine
        // orders them.
        target.key->values.Insert(index, HiveValue{std::move(name16), type, data.bytes});
    }
    target.file->dirty = true;
    return Commit();
}

WinError WineRegistry::DeleteValue(RegRoot root, std::string_view subkey, std::string_view name) {
    if (WinError e = CheckWritable()) return e;
    Target target;
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    bool found = false;
    // found can be true only when target.file is set, so the dereference below always has a hive.
    std::size_t index = target.file ? target.key->FindValue(Utf8ToUtf16(name), found) : 0;
    // A missing value is reported before the check for unreadable lines.
    if (!found)
        return Fail(kErrorFileNotFound, std::string(RootName(root)) + "\\" + std::string(subkey) +
                                            ": no value \"" + std::string(name) + "\"");
    if (WinError e = RefuseUnreadable(*target.file)) return e;
    target.key->values.Erase(index);
    target.file->dirty = true;
    return Commit();
}

WinError WineRegistry::CountSubkeys(RegRoot root, std::string_view subkey, std::uint32_t& count) {
    Target target;
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    // HKEY_USERS itself counts its two users.
    count = target.file ? static_cast<std::uint32_t>(target.key->subkeys.size()) : 2;
    return 0;
}

WinError WineRegistry::CountValues(RegRoot root, std::string_view subkey, std::uint32_t& count) {
    Target target;
    if (WinError e = Resolve(root, subkey, false, target)) return e;
    count = target.file ? static_cast<std::uint32_t>(target.key->values.size()) : 0;
    return 0;
}

bool WineRegistry::CanWrite(RegRoot root) {
    // HKEY_CURRENT_USER and HKEY_USERS are judged by user.reg, and every other root by system.reg.
    const bool user = root == RegRoot::CurrentUser || root == RegRoot::Users;
    const std::string& path = hives_[user ? kCurrentUser : kMachine]->path;
    // A save renames a new file over the hive: its folder must take it.
    if (access(prefix_.c_str(), W_OK | X_OK) != 0) return false;
    struct stat st;
    // A missing hive counts as writable, since a save creates it; lstat makes a symbolic link
    // count as not writable.
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    // Like the save itself, a hive without write bits counts as read-only, also for root.
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
}

WinError WineRegistry::Flush() {
    // Saves pending changes at once, even inside a batch, without closing it.
    if (WinError e = CheckWritable()) return e;
    return SaveChanged();
}

std::string WineRegistry::LastErrorText() const { return lastError_; }

void WineRegistry::BeginBatch() { ++batchDepth_; }

WinError WineRegistry::EndBatch() {
    // An EndBatch with no batch open is ignored; only the outermost one saves, and clearing
    // batchWritable_ makes the next batch check the server again.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return 0;
    batchWritable_ = false;
    return SaveChanged();
}

std::vector<std::string> WineRegistry::UnreadableHives() const {
    std::vector<std::string> texts;
    for (const auto& file : hives_)
        if (file->state == HiveFile::State::Loaded && file->hive.unreadableLines > 0)
            texts.push_back(UnreadableText(file->hive));
    return texts;
}

}  // namespace kw::platform
