#pragma once
// Which regular files other processes hold open. On Windows a program's open file cannot be
// deleted, moved or overwritten, and the cleaners rely on that to spare the lock files, journals
// and databases of running programs in the temp folders; Linux would delete them silently.

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace kw::platform {

/// What the processes this user may look at use: their open files (/proc/<pid>/fd), their mapped
/// files (/proc/<pid>/maps), their working folders and roots (/proc/<pid>/cwd, root). Asked from
/// the thread that deletes ahead too.
class FilesInUse {
  public:
    /// `procRoot`: the proc file system ("/proc").
    explicit FilesInUse(std::string procRoot = "/proc");

    /// Whether a process other than this one uses the entry `status` describes now: a regular
    /// file it holds open or has mapped, a folder it works in or has as its root. Nothing else
    /// is ever in use.
    ///
    /// The table of open files is read lazily and kept for a second (longer when reading it
    /// took long, so that it never costs more than a tenth of the time): a program that opens a
    /// file within that window is not seen. A file the table names is checked again at its
    /// holders' descriptors, so a file closed since then is free at once.
    bool IsInUse(const struct stat& status);
    /// The same for a file known by its mode, device and inode.
    bool IsInUse(mode_t mode, dev_t device, ino_t inode);

  private:
    /// How a process holds an entry: by a descriptor (its number, 0 and up), or by one of these.
    enum HoldKind : int { kWorkingFolder = -1, kRoot = -2, kMapping = -3 };

    struct Holder {
        dev_t device;
        ino_t inode;
        pid_t pid;
        int fd;  ///< the descriptor, or a HoldKind
        bool operator<(const Holder& other) const;
    };

    void ReadTable();
    void AddHolders(pid_t pid);
    void AddOpenFiles(pid_t pid, const std::string& processFolder);
    void AddFolders(pid_t pid, const std::string& processFolder);
    void AddMappings(pid_t pid, const std::string& processFolder);
    bool StillHolds(const Holder& holder) const;

    std::string procRoot_;
    std::mutex mutex_;
    std::vector<Holder> holders_;  ///< sorted by device and inode
    bool read_ = false;
    std::chrono::steady_clock::time_point readAt_;
    std::chrono::steady_clock::duration maxAge_{};
};

}  // namespace kw::platform
