#pragma once
// Reading folders ahead of their listing on a thread of its own: while the deletion empties one
// folder, the next one is opened, read and its entries stat()ed, and where the caller says which
// files it will delete, those go too, so that the two kinds of work run side by side on different
// folders (in one folder they would only queue for its lock).

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/posix/FilesInUse.h"

namespace kw::platform {

/// One entry of a folder read ahead, as readdir and (where the detail needs it) fstatat saw it.
struct ReadEntry {
    std::string hostName;
    unsigned char type = 0;  ///< d_type
    bool statted = false;    ///< `status` holds its lstat (else, where one was needed, it vanished)
    bool deletedAhead = false;  ///< unlinked by the reading's rule
    struct stat status {};
};

/// A folder opened and read to its end; owns `fd` until a listing takes it over.
struct FolderReading {
    int fd = -1;
    struct stat folder {};           ///< fstat of `fd`
    std::vector<ReadEntry> entries;  ///< "." and ".." first
};

/// A reading handed to its listing.
struct TakenReading {
    FolderReading reading;
    /// Its lstats are recent enough to judge a deletion by (the in-use table's own age).
    bool fresh = true;
};

/// Reads folders asked for on a worker thread and hands each reading to the listing that asks
/// for it. A reading is only a head start: the listing checks that it is of the folder its own
/// path leads to; one taken too late is read again, unless files went ahead.
/// The clock that ages readings; tests pass one they can move on.
using SteadyNow = std::chrono::steady_clock::time_point (*)();

class FolderReadAhead {
  public:
    /// `inUse`: what a deletion ahead spares, as DeleteEntry would; it must outlive this.
    explicit FolderReadAhead(FilesInUse& inUse, SteadyNow now = &std::chrono::steady_clock::now)
        : inUse_(inUse), now_(now) {}
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    /// Starts reading the folder `path` below `baseFd` (AT_FDCWD or an open folder, which this
    /// takes over), known to the listing as `key`, in place of any reading asked for under that
    /// key before; with `deleteAhead` its files that the rule takes are deleted too. Ignored on a
    /// host with one processor and while enough readings are waiting.
    void Request(std::string key, int baseFd, std::string path, FindDetail detail,
                 DeleteAheadRule deleteAhead = {});
    /// The reading asked for under `key` with `detail`; nothing when none was asked for, it is
    /// not finished yet, it failed, or it is too old. A reading that deletes is never left
    /// behind: it is hurried to its end and waited for.
    std::optional<TakenReading> Take(const std::string& key, FindDetail detail);
    /// Files deleted ahead that their listing did not give on (see FileSystem::ListSoon).
    void AddUnclaimed(std::vector<DeletedAhead> files);
    /// The files that went ahead of a reading taken under `key` and not given to a listing.
    void Unclaim(const std::string& key, const std::vector<ReadEntry>& entries);
    /// FileSystem::SettleDeletionsAhead; no reading asked for before is kept.
    std::vector<DeletedAhead> Settle();

  private:
    enum class State { Queued, Reading, Done };
    struct Job {
        std::string key;
        int baseFd = -1;
        std::string path;
        FindDetail detail = FindDetail::Names;
        DeleteAheadRule deleteAhead;
        State state = State::Queued;
        bool abandoned = false;  ///< its listing did not wait for it: thrown away when read
        std::atomic<bool> hurry = false;  ///< no further file goes ahead
        std::optional<FolderReading> reading;
        std::chrono::steady_clock::time_point startedAt;  ///< when the folder was opened
    };
    using JobList = std::list<Job>;

    void StartWorker();
    void Work();
    /// Drops the oldest job not under way; false when all are.
    bool DropOldest();
    /// Removes a job not under way, its deletions ahead kept as unclaimed; a reading under way
    /// stops deleting and is thrown away when it ends, what went kept as unclaimed.
    void Drop(JobList::iterator job);
    void KeepUnclaimed(const std::string& key, const std::vector<ReadEntry>& entries);

    FilesInUse& inUse_;
    SteadyNow now_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable done_;
    JobList jobs_;
    std::vector<DeletedAhead> unclaimed_;
    bool stopping_ = false;
    std::thread worker_;
};

/// Opens the folder `path` below `baseFd` (never through a last link) and reads all its entries,
/// with an lstat of each unless `detail` needs names only and readdir told the kind.
std::optional<FolderReading> ReadFolder(int baseFd, const std::string& path, FindDetail detail,
                                        bool statAll = false);
/// Unlinks the files and links of a reading that `rule` takes and DeleteEntry would delete,
/// until `hurry` is set. A name that its Windows form does not lead back to stays: DeleteEntry
/// would not find it either.
void DeleteAhead(FolderReading& reading, const DeleteAheadRule& rule, FilesInUse& inUse,
                 const std::atomic<bool>& hurry);
/// The record of the entry `hostName` of the folder `windowsFolder` that went ahead.
DeletedAhead DeletedFile(const std::string& windowsFolder, const std::string& hostName,
                         std::uint64_t size);
/// Closes a reading's folder.
void Discard(FolderReading& reading);

}  // namespace kw::platform
