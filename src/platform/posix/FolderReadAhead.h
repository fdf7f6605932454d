#pragma once
// Reading folders ahead of their listing on a thread of its own: while the deletion empties one
// folder, the next one is opened, read and its entries stat()ed, so that the two kinds of work
// run side by side on different folders (in one folder they would only queue for its lock).

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"

namespace kw::platform {

/// One entry of a folder read ahead, as readdir and (where the detail needs it) fstatat saw it.
struct ReadEntry {
    std::string hostName;
    unsigned char type = 0;  ///< d_type
    bool statted = false;    ///< `status` holds its lstat (else, where one was needed, it vanished)
    struct stat status {};
};

/// A folder opened and read to its end; owns `fd` until a listing takes it over.
struct FolderReading {
    int fd = -1;
    struct stat folder {};           ///< fstat of `fd`
    std::vector<ReadEntry> entries;  ///< "." and ".." first
};

/// Reads folders asked for on a worker thread and hands each reading to the listing that asks
/// for it. A reading is only a head start: the listing checks that it is of the folder its own
/// path leads to, and one taken too late (the in-use table's own age) is read again.
class FolderReadAhead {
  public:
    FolderReadAhead() = default;
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    /// Starts reading the folder at `hostPath`, known to the listing as `key`; ignored on a host
    /// with one processor and while enough readings are waiting.
    void Request(std::string key, std::string hostPath, FindDetail detail);
    /// The reading asked for under `key` with `detail`; nothing when none was asked for, it is
    /// not finished yet, it failed, or it is too old.
    std::optional<FolderReading> Take(const std::string& key, FindDetail detail);

  private:
    enum class State { Queued, Reading, Done };
    struct Job {
        std::string key;
        std::string hostPath;
        FindDetail detail = FindDetail::Names;
        State state = State::Queued;
        bool abandoned = false;  ///< its listing did not wait for it: thrown away when read
        std::optional<FolderReading> reading;
        std::chrono::steady_clock::time_point doneAt;
    };

    void StartWorker();
    void Work();
    /// Drops the oldest job not under way; false when all are.
    bool DropOldest();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::list<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

/// Opens `hostPath` as a folder (never through a last link) and reads all its entries, with an
/// lstat of each unless `detail` needs names only and readdir told the kind.
std::optional<FolderReading> ReadFolder(const std::string& hostPath, FindDetail detail);
/// Closes a reading's folder.
void Discard(FolderReading& reading);

}  // namespace kw::platform
