#include "platform/posix/FolderReadAhead.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace kw::platform {
namespace {

using std::chrono::steady_clock;

// Enough for one folder ahead at each depth of a deep tree; each holds a descriptor.
constexpr std::size_t kMostJobs = 16;
// As long as the table of files in use is trusted: a reading no older than what it is judged by.
constexpr auto kLongestAge = std::chrono::seconds(1);

bool NeedsStat(FindDetail detail, unsigned char type) {
    return detail != FindDetail::Names || type == DT_UNKNOWN;
}

void AddEntry(int fd, const char* name, unsigned char type, FindDetail detail,
              std::vector<ReadEntry>& entries) {
    ReadEntry& entry = entries.emplace_back();
    entry.hostName = name;
    entry.type = type;
    if (!NeedsStat(detail, type)) return;
    entry.statted = ::fstatat(fd, name, &entry.status, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

std::optional<FolderReading> ReadFolder(const std::string& hostPath, FindDetail detail) {
    FolderReading reading;
    reading.fd = ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
    AddEntry(reading.fd, ".", DT_DIR, detail, reading.entries);
    AddEntry(reading.fd, "..", DT_DIR, detail, reading.entries);
    while (const dirent* found = ::readdir(dir)) {
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
        AddEntry(reading.fd, found->d_name, found->d_type, detail, reading.entries);
    }
    ::closedir(dir);
    return reading;
}

void Discard(FolderReading& reading) {
    if (reading.fd >= 0) ::close(reading.fd);
    reading.fd = -1;
}

FolderReadAhead::~FolderReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (Job& job : jobs_)
        if (job.reading) Discard(*job.reading);
}

void FolderReadAhead::Request(std::string key, std::string hostPath, FindDetail detail) {
    // The C library reads the number from the system on every call.
    static const bool severalProcessors = std::thread::hardware_concurrency() > 1;
    if (!severalProcessors) return;
    {
        std::lock_guard lock(mutex_);
        if (jobs_.size() >= kMostJobs && !DropOldest()) return;
        Job& job = jobs_.emplace_back();
        job.key = std::move(key);
        job.hostPath = std::move(hostPath);
        job.detail = detail;
        if (!worker_.joinable()) StartWorker();
    }
    queued_.notify_one();
}

std::optional<FolderReading> FolderReadAhead::Take(const std::string& key, FindDetail detail) {
    std::unique_lock lock(mutex_);
    const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                  [&](const Job& j) { return j.key == key && j.detail == detail; });
    if (job == jobs_.end()) return std::nullopt;
    // Not finished: the caller reads the folder itself rather than wait for a thread that a busy
    // machine may not run soon.
    if (job->state == State::Reading) {
        job->abandoned = true;
        return std::nullopt;
    }
    if (job->state == State::Queued) {
        jobs_.erase(job);
        return std::nullopt;
    }
    std::optional<FolderReading> reading = std::move(job->reading);
    const bool fresh = steady_clock::now() - job->doneAt <= kLongestAge;
    jobs_.erase(job);
    if (reading && !fresh) {
        Discard(*reading);
        reading.reset();
    }
    return reading;
}

bool FolderReadAhead::DropOldest() {
    const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                  [](const Job& j) { return j.state != State::Reading; });
    if (job == jobs_.end()) return false;
    if (job->reading) Discard(*job->reading);
    jobs_.erase(job);
    return true;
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
        const std::string hostPath = job->hostPath;
        const FindDetail detail = job->detail;
        lock.unlock();
        std::optional<FolderReading> reading = ReadFolder(hostPath, detail);
        lock.lock();
        if (job->abandoned) {
            if (reading) Discard(*reading);
            jobs_.erase(job);
            continue;
        }
        job->reading = std::move(reading);
        job->state = State::Done;
        job->doneAt = steady_clock::now();
    }
}

}  // namespace kw::platform
