#include "platform/posix/FolderReadAhead.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/posix/PathMap.h"
#include "platform/posix/PosixDirectoryListing.h"

namespace kw::platform {
namespace {

// Enough for one folder ahead at each depth of a deep tree; each holds a descriptor.
constexpr std::size_t kMostJobs = 16;
// As long as the table of files in use is trusted: a reading no older than what it is judged by.
constexpr auto kLongestAge = std::chrono::seconds(1);

bool NeedsStat(FindDetail detail, unsigned char type) {
    return detail != FindDetail::Names || type == DT_UNKNOWN;
}

void AddEntry(int fd, const char* name, unsigned char type, bool stat,
              std::vector<ReadEntry>& entries) {
    ReadEntry& entry = entries.emplace_back();
    entry.hostName = name;
    entry.type = type;
    if (!stat) return;
    entry.statted = ::fstatat(fd, name, &entry.status, AT_SYMLINK_NOFOLLOW) == 0;
}

void CloseBase(int& baseFd) {
    if (baseFd >= 0) ::close(baseFd);
    baseFd = -1;
}

}  // namespace

std::optional<FolderReading> ReadFolder(int baseFd, const std::string& path, FindDetail detail,
                                        bool statAll) {
    FolderReading reading;
    reading.fd = ::openat(baseFd, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (reading.fd < 0) return std::nullopt;
    // The stream reads through a second descriptor, so that `fd` stays for the listing.
    const int streamFd =
        ::fstat(reading.fd, &reading.folder) == 0 ? ::fcntl(reading.fd, F_DUPFD_CLOEXEC, 0) : -1;
    DIR* dir = streamFd < 0 ? nullptr : ::fdopendir(streamFd);
    if (!dir) {
        if (streamFd >= 0) ::close(streamFd);
        Discard(reading);
        return std::nullopt;
    }
    AddEntry(reading.fd, ".", DT_DIR, statAll || NeedsStat(detail, DT_DIR), reading.entries);
    AddEntry(reading.fd, "..", DT_DIR, statAll || NeedsStat(detail, DT_DIR), reading.entries);
    while (const dirent* found = ::readdir(dir)) {
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
        AddEntry(reading.fd, found->d_name, found->d_type,
                 statAll || NeedsStat(detail, found->d_type), reading.entries);
    }
    ::closedir(dir);
    return reading;
}

void DeleteAhead(FolderReading& reading, const DeleteAheadRule& rule, FilesInUse& inUse,
                 const std::atomic<bool>& hurry) {
    for (ReadEntry& entry : reading.entries) {
        if (hurry.load(std::memory_order_relaxed)) return;
        if (!entry.statted || FileDeletionRefusal(entry.status.st_mode) != kErrorSuccess) continue;
        const std::string windowsName = HostNameToWindows(entry.hostName);
        if (HostNameFromWindows(windowsName) != entry.hostName) continue;
        // The rule last: it also says no once a stop came, which the in-use check may take a
        // while to notice.
        if (inUse.IsInUse(entry.status) || !rule(windowsName)) continue;
        entry.deletedAhead = ::unlinkat(reading.fd, entry.hostName.c_str(), 0) == 0;
    }
}

DeletedAhead DeletedFile(const std::string& windowsFolder, const std::string& hostName,
                         std::uint64_t size) {
    std::string path = windowsFolder;
    if (!path.ends_with('\\')) path += '\\';
    path += HostNameToWindows(hostName);
    return {std::move(path), size};
}

void Discard(FolderReading& reading) {
    if (reading.fd >= 0) ::close(reading.fd);
    reading.fd = -1;
}

FolderReadAhead::~FolderReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (Job& job : jobs_) job.hurry = true;
    }
    queued_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (Job& job : jobs_) {
        CloseBase(job.baseFd);
        if (job.reading) Discard(*job.reading);
    }
}

void FolderReadAhead::Request(std::string key, int baseFd, std::string path, FindDetail detail,
                              DeleteAheadRule deleteAhead) {
    // The C library reads the number from the system on every call.
    static const bool severalProcessors = std::thread::hardware_concurrency() > 1;
    {
        std::unique_lock lock(mutex_);
        // A folder asked for again is read again: it may have changed since. A reading that is
        // deleting there is stopped first, so that the two never work in the folder at once.
        const auto earlier = std::find_if(
            jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key && !j.abandoned; });
        if (earlier != jobs_.end()) {
            if (earlier->deleteAhead && earlier->state == State::Reading) {
                earlier->hurry = true;
                done_.wait(lock, [&] { return earlier->state == State::Done; });
            }
            Drop(earlier);
        }
        if (!severalProcessors || (jobs_.size() >= kMostJobs && !DropOldest())) {
            CloseBase(baseFd);
            return;
        }
        Job& job = jobs_.emplace_back();
        job.key = std::move(key);
        job.baseFd = baseFd;
        job.path = std::move(path);
        job.detail = detail;
        job.deleteAhead = std::move(deleteAhead);
        if (!worker_.joinable()) StartWorker();
    }
    queued_.notify_one();
}

std::optional<TakenReading> FolderReadAhead::Take(const std::string& key, FindDetail detail) {
    std::unique_lock lock(mutex_);
    const auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) {
        return j.key == key && j.detail == detail && !j.abandoned;
    });
    if (job == jobs_.end()) return std::nullopt;
    if (job->state == State::Reading) {
        if (job->deleteAhead) {
            // Files are going: what went must reach the listing, so it is waited for, briefly.
            job->hurry = true;
            done_.wait(lock, [&] { return job->state == State::Done; });
        } else {
            // The caller reads the folder itself rather than wait for a thread that a busy
            // machine may not run soon.
            job->abandoned = true;
            return std::nullopt;
        }
    }
    if (job->state == State::Queued) {
        Drop(job);
        return std::nullopt;
    }
    std::optional<FolderReading> reading = std::move(job->reading);
    const bool fresh = now_() - job->startedAt <= kLongestAge;
    const bool deleted = static_cast<bool>(job->deleteAhead);
    jobs_.erase(job);
    if (!reading) return std::nullopt;
    if (!fresh && !deleted) {
        Discard(*reading);
        return std::nullopt;
    }
    return TakenReading{std::move(*reading), fresh};
}

void FolderReadAhead::AddUnclaimed(std::vector<DeletedAhead> files) {
    if (files.empty()) return;
    std::lock_guard lock(mutex_);
    std::move(files.begin(), files.end(), std::back_inserter(unclaimed_));
}

void FolderReadAhead::Unclaim(const std::string& key, const std::vector<ReadEntry>& entries) {
    std::lock_guard lock(mutex_);
    KeepUnclaimed(key, entries);
}

void FolderReadAhead::KeepUnclaimed(const std::string& key, const std::vector<ReadEntry>& entries) {
    for (const ReadEntry& entry : entries)
        if (entry.deletedAhead)
            unclaimed_.push_back(
                DeletedFile(key, entry.hostName, static_cast<std::uint64_t>(entry.status.st_size)));
}

std::vector<DeletedAhead> FolderReadAhead::Settle() {
    std::unique_lock lock(mutex_);
    for (Job& job : jobs_)
        if (job.deleteAhead) job.hurry = true;
    done_.wait(lock, [&] {
        return std::none_of(jobs_.begin(), jobs_.end(), [](const Job& j) {
            return j.deleteAhead && j.state == State::Reading;
        });
    });
    for (auto job = jobs_.begin(); job != jobs_.end();) {
        const auto next = std::next(job);
        Drop(job);
        job = next;
    }
    return std::exchange(unclaimed_, {});
}

bool FolderReadAhead::DropOldest() {
    const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                  [](const Job& j) { return j.state != State::Reading; });
    if (job == jobs_.end()) return false;
    Drop(job);
    return true;
}

void FolderReadAhead::Drop(JobList::iterator job) {
    if (job->state == State::Reading) {
        job->abandoned = true;
        job->hurry = true;
        return;
    }
    CloseBase(job->baseFd);
    if (job->reading) {
        KeepUnclaimed(job->key, job->reading->entries);
        Discard(*job->reading);
    }
    jobs_.erase(job);
}

void FolderReadAhead::StartWorker() {
    // Signals stay with the threads that expect them; the worker inherits a mask of all.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    worker_ = std::thread([this] { Work(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void FolderReadAhead::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto job = jobs_.end();
        queued_.wait(lock, [&] {
            job = std::find_if(jobs_.begin(), jobs_.end(),
                               [](const Job& j) { return j.state == State::Queued; });
            return stopping_ || job != jobs_.end();
        });
        if (stopping_) return;
        job->state = State::Reading;
        job->startedAt = now_();
        const int baseFd = job->baseFd;
        const std::string path = job->path;
        const FindDetail detail = job->detail;
        const DeleteAheadRule* rule = job->deleteAhead ? &job->deleteAhead : nullptr;
        lock.unlock();
        // The job stays in the list while it is Reading: nobody else erases it then.
        std::optional<FolderReading> reading = ReadFolder(baseFd, path, detail, rule != nullptr);
        if (reading && rule) DeleteAhead(*reading, *rule, inUse_, job->hurry);
        lock.lock();
        CloseBase(job->baseFd);
        if (job->abandoned) {
            if (reading) {
                KeepUnclaimed(job->key, reading->entries);
                Discard(*reading);
            }
            jobs_.erase(job);
        } else {
            job->reading = std::move(reading);
            job->state = State::Done;
        }
        done_.notify_all();
    }
}

}  // namespace kw::platform
