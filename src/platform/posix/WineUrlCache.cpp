/*
 * Reads and edits the URL cache index.dat files of a Wine prefix. Containers() finds the cookie,
 * history and cache folders through the shell folder lookup. Read() parses one index.dat for
 * listing. Remove() opens the file read-write, picks entries and deletes the local file of each
 * entry whose DOS write time still matches. It then frees those entries and writes back only the
 * changed byte ranges. Before any file deletion and again right before the write, Remove checks
 * for a running wineserver and leaves the index untouched if one runs. Fail() keeps the latest
 * error text in lastError_, and calls that span several containers return the first error but go
 * on with the others.
 */
#include "platform/posix/WineUrlCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "platform/ShellFolderLookup.h"
#include "platform/posix/WineServer.h"
#include "text/CaseFold.h"

namespace kw::platform {
namespace {

// Shell folder ids handed to LookUpShellFolder, each paired in Containers() with the registry
// value name under which that folder is looked up.
constexpr int kCsidlInternetCache = 0x20;
constexpr int kCsidlCookies = 0x21;
constexpr int kCsidlHistory = 0x22;

// Owns one file descriptor and closes it when it goes out of scope, so every early return in Read
// and Remove closes the file; copying is disabled so it is closed exactly once.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// An empty folder stays empty; otherwise at most one trailing backslash is added, so calling it on
// an already-terminated path changes nothing.
std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

// The whole regular file behind `fd`; a link in place of the file was refused by O_NOFOLLOW.
bool ReadAll(int fd, std::vector<std::uint8_t>& bytes, WinError& error) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = kErrorAccessDenied;
        return false;
    }
    // The size comes from fstat: if the file shrinks before the reads finish, a zero-byte read
    // ends the loop with kErrorCantRead, and bytes added after fstat are not read.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? WinErrorFromErrno(errno) : kErrorCantRead;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes range.length bytes at range.offset, taking them from the same offset of the in-memory
// copy; short writes continue from where they stopped, and a zero-byte write gives
// kErrorWriteFault.
WinError WriteRange(int fd, const std::vector<std::uint8_t>& bytes, const IndexDat::Range& range) {
    std::size_t done = 0;
    while (done < range.length) {
        const ssize_t n = pwrite(fd, bytes.data() + range.offset + done, range.length - done,
                                 static_cast<off_t>(range.offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? WinErrorFromErrno(errno) : kErrorWriteFault;
        done += static_cast<std::size_t>(n);
    }
    return kErrorSuccess;
}

// Records and slots first, the header last, each step on the disk before the next begins.
WinError WriteChanges(int fd, IndexDat& index) {
    const std::vector<IndexDat::Range> changes = index.TakeChanges();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // With three ranges: ranges 0 and 1 are written, fdatasync, range 2 (treated as the
        // header), fdatasync again; a single range gets no sync before it, only the final one.
        const bool header = i + 1 == changes.size() && changes.size() > 1;
        if (header && fdatasync(fd) != 0) return WinErrorFromErrno(errno);
        if (WinError e = WriteRange(fd, index.Bytes(), changes[i])) return e;
    }
    return fdatasync(fd) == 0 ? kErrorSuccess : WinErrorFromErrno(errno);
}

// FileTimeToDosDateTime of a file time in UTC.
bool DosDateTime(std::int64_t seconds, std::uint16_t& date, std::uint16_t& time) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm fields;
    // DOS dates hold years 1980 to 2107 (tm_year 80 to 207); outside that the time cannot be
    // encoded and the caller treats the file as not matching.
    if (!gmtime_r(&t, &fields) || fields.tm_year < 80 || fields.tm_year > 207) return false;
    date = static_cast<std::uint16_t>((fields.tm_year - 80) << 9 | (fields.tm_mon + 1) << 5 |
                                      fields.tm_mday);
    // Seconds are stored halved: 10:30:45 gives 10<<11 | 30<<5 | 22 = 21462.
    time =
        static_cast<std::uint16_t>(fields.tm_hour << 11 | fields.tm_min << 5 | fields.tm_sec / 2);
    return true;
}

}  // namespace

std::string WineUrlCache::LocalFile(const Container& container, const IndexDat& index,
                                    const IndexDatEntry& entry) {
    // An entry without a local name has no file; one whose subfolder index gives no name yields
    // "", so no file is deleted for it.
    if (entry.localName.empty()) return "";
    if (entry.subfolder == IndexDat::kNoSubfolder) return container.folder + entry.localName;
    const std::string subfolder = index.SubfolderName(entry.subfolder);
    return subfolder.empty() ? "" : container.folder + subfolder + "\\" + entry.localName;
}

WineUrlCache::WineUrlCache(FileSystem& files, SystemFacts& system, Registry& registry,
                           std::string prefixHostPath, std::vector<std::string> serverTmpBases)
    : files_(files),
      system_(system),
      registry_(registry),
      prefix_(std::move(prefixHostPath)),
      serverTmpBases_(std::move(serverTmpBases)) {}

WinError WineUrlCache::Fail(WinError code, std::string text) {
    lastError_ = std::move(text);
    return code;
}

// Wine's order: the containers are added at the head of its list.
std::vector<WineUrlCache::Container> WineUrlCache::Containers() {
    std::vector<Container> containers;
    // The folder gets a trailing backslash both before and after the subfolder, e.g. "C:\H" with
    // "History.IE5" gives "C:\H\History.IE5\"; a folder that cannot be looked up adds no
    // container.
    auto add = [&](int csidl, std::string_view value, std::string_view subfolder,
                   std::string prefix) {
        const std::string folder = LookUpShellFolder(system_, registry_, csidl, {.name = value});
        if (folder.empty()) return;
        containers.push_back(
            {std::move(prefix), WithBackslash(WithBackslash(folder) + std::string(subfolder))});
    };
    // Order matters: DeleteEntries takes the first container whose prefix begins a name, and the
    // cache prefix "" matches every name, so the cache must stay last.
    add(kCsidlCookies, "Cookies", "", "Cookie:");
    add(kCsidlHistory, "History", "History.IE5", "Visited:");
    add(kCsidlInternetCache, "Cache", "Content.IE5", "");
    return containers;
}

std::vector<WineUrlCache::Container> WineUrlCache::HistoryContainers() {
    std::vector<Container> containers;
    for (Container& c : Containers())
        if (c.prefix == "Visited:") containers.push_back(std::move(c));
    // The main history container comes first, followed by each MSHist subfolder of it;
    // CountHistory relies on index 0 being the main one.
    if (containers.empty()) return containers;
    WinError error = kErrorSuccess;
    // A listing that fails leaves only the main container; its error is not reported.
    auto listing = files_.List(containers[0].folder, FindDetail::Names, error);
    FindData entry;
    while (listing && listing->Next(entry)) {
        // On a name shorter than six characters, substr yields the whole name, which then fails
        // the comparison.
        if (entry.IsDirectory() && !entry.IsDotEntry() &&
            EqualsFolded(std::string_view(entry.name).substr(0, 6), "MSHist"))
            containers.push_back({"Visited:", containers[0].folder + entry.name + "\\"});
    }
    return containers;
}

std::optional<IndexDat> WineUrlCache::Read(const Container& container) {
    const std::string path = container.folder + "index.dat";
    // ENOENT means the container has no index yet: nullopt without an error text; any other
    // failure also records one.
    Descriptor fd(open(files_.ToHostPath(path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) Fail(WinErrorFromErrno(errno), "cannot read " + path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    WinError error = kErrorSuccess;
    if (!ReadAll(fd.get(), bytes, error)) {
        Fail(error, "cannot read " + path);
        return std::nullopt;
    }
    std::string why;
    std::optional<IndexDat> index = IndexDat::Parse(std::move(bytes), why);
    if (!index) Fail(kErrorBadDb, path + ": " + why);
    return index;
}

std::vector<UrlCacheEntry> WineUrlCache::Entries() {
    std::vector<UrlCacheEntry> entries;
    for (const Container& container : Containers()) {
        std::optional<IndexDat> index = Read(container);
        if (!index) continue;
        // Each refused entry overwrites lastError_, so only the last one's text remains.
        for (const IndexDatEntry& e : index->Entries())
            entries.push_back({e.url, LocalFile(container, *index, e), e.type});
        for (const IndexDat::RefusedEntry& refused : index->Refused())
            TellRefused(container, refused);
    }
    return entries;
}

WinError WineUrlCache::DeleteEntryFile(const Container& container, const IndexDat& index,
                                       const IndexDatEntry& entry) {
    const std::string path = LocalFile(container, index, entry);
    if (path.empty()) return kErrorSuccess;
    const std::optional<FindData> file = files_.Stat(path);
    std::uint16_t date = 0, time = 0;
    // A file written since belongs to another entry now, as Wine sees it.
    if (!file || file->IsDirectory() || !DosDateTime(file->lastWriteTime.seconds, date, time) ||
        date != entry.writeDate || time != entry.writeTime)
        return kErrorSuccess;
    const WinError error = files_.DeleteFile(path);
    if (error != kErrorSuccess)
        return Fail(error, "cannot delete " + path + ", the file of the URL cache entry " +
                               entry.url + ": " + WinErrorText(error));
    return kErrorSuccess;
}

WinError WineUrlCache::Remove(const Container& container,
                              const std::function<bool(const IndexDatEntry&)>& take) {
    const std::string path = container.folder + "index.dat";
    Descriptor fd(open(files_.ToHostPath(path).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? kErrorSuccess
                               : Fail(WinErrorFromErrno(errno), "cannot open " + path);
    std::vector<std::uint8_t> bytes;
    WinError error = kErrorSuccess;
    if (!ReadAll(fd.get(), bytes, error)) return Fail(error, "cannot read " + path);
    std::string why;
    std::optional<IndexDat> index = IndexDat::Parse(std::move(bytes), why);
    if (!index) return Fail(kErrorBadDb, path + ": " + why + "; it is left as it is");

    // Holds the first error only; later ones are dropped but do not stop the work.
    WinError first = kErrorSuccess;
    for (const IndexDat::RefusedEntry& refused : index->Refused())
        if (take(refused.entry) && !first) first = TellRefused(container, refused);
    std::vector<IndexDatEntry> taken = index->Entries();
    std::erase_if(taken, [&](const IndexDatEntry& entry) { return !take(entry); });
    if (taken.empty()) return first;
    // Freeing a record that lies over others would free and overwrite them too.
    if (!index->Damage().empty())
        return Fail(kErrorBadDb,
                    path + ": damaged index: " + index->Damage() + "; it is left as it is");
    if (WinError e = RefuseWhileWineRuns(path)) return e;
    bool changed = false;
    for (const IndexDatEntry& entry : taken) {
        // An entry whose file could not be deleted stays in the index, so the file it names is
        // still listed.
        if (WinError e = DeleteEntryFile(container, *index, entry)) {
            if (!first) first = e;
            continue;
        }
        // Remove is evaluated before the ||, so every taken entry is freed even once changed is
        // already true.
        changed = index->Remove(entry) || changed;
    }
    if (!changed) return first;
    // Once more right before the write: Wine may have started during the file deletions.
    if (WinError e = RefuseWhileWineRuns(path)) return e;
    // Uses the descriptor opened for reading, so the ranges land in the same file that was parsed.
    if (WinError e = WriteChanges(fd.get(), *index))
        return Fail(e, "cannot write " + path + ": " + WinErrorText(e));
    return first;
}

WinError WineUrlCache::TellRefused(const Container& container,
                                   const IndexDat::RefusedEntry& refused) {
    return Fail(kErrorInvalidName, container.folder + "index.dat: the entry " + refused.entry.url +
                                       " is skipped: " + refused.why);
}

WinError WineUrlCache::RefuseWhileWineRuns(const std::string& path) {
    const WineServerState server = FindWineServer(prefix_, serverTmpBases_);
    if (!server.running) return kErrorSuccess;
    // A pid of 0 means the lock did not tell, so the server directory is named instead.
    const std::string who = server.pid ? "wineserver pid " + std::to_string(server.pid)
                                       : "wineserver in " + server.serverDir;
    return Fail(kErrorSharingViolation, "Wine is running for this prefix (" + who + "); " + path +
                                            " is left as it is: close the Windows programs and "
                                            "try again");
}

WinError WineUrlCache::DeleteEntries(const std::vector<std::string>& sourceUrlNames) {
    const std::vector<Container> containers = Containers();
    // A set per container drops duplicate names before any file is opened.
    std::vector<std::set<std::string>> perContainer(containers.size());
    for (const std::string& name : sourceUrlNames) {
        // Wine's rule: the first container whose prefix begins the name.
        for (std::size_t i = 0; i < containers.size(); ++i) {
            // Case-sensitive prefix test; a name shorter than the prefix cannot match.
            if (std::string_view(name).substr(0, containers[i].prefix.size()) !=
                containers[i].prefix)
                continue;
            perContainer[i].insert(name);
            break;
        }
    }
    WinError first = kErrorSuccess;
    for (std::size_t i = 0; i < containers.size(); ++i) {
        if (perContainer[i].empty()) continue;
        // Containers that no name maps to are never opened.
        const WinError e = Remove(containers[i], [&](const IndexDatEntry& entry) {
            return perContainer[i].contains(entry.url);
        });
        if (e && !first) first = e;
    }
    return first;
}

std::uint64_t WineUrlCache::CountHistory() {
    const std::vector<Container> history = HistoryContainers();
    if (history.empty()) return 0;
    // Counts only the main history index, not the MSHist subfolders; a missing or unreadable index
    // counts as 0.
    const std::optional<IndexDat> index = Read(history[0]);
    return index ? index->Entries().size() : 0;
}

WinError WineUrlCache::ClearHistory() {
    WinError first = kErrorSuccess;
    for (const Container& container : HistoryContainers()) {
        // Every container is cleared on its own; a failure in one does not keep the others from
        // being cleared.
        const WinError e = Remove(container, [](const IndexDatEntry&) { return true; });
        if (e && !first) first = e;
    }
    return first;
}

}  // namespace kw::platform
