/*
 * The constructor forks a child that takes the lock and reports over one pipe whether it
 * succeeded, then blocks reading a second pipe. Release closes that pipe's write end, so the
 * child's read returns end of file; the child then exits, which drops the lock, and the parent
 * reaps it.
 */
#include "support/LockHolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/TempDir.h"

namespace kw::test {

LockHolder::LockHolder(const std::string& lockPath) {
    int ready[2], release[2];
    // If a pipe cannot be made, no child is started and locked() stays false.
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    const char* path = lockPath.c_str();
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        close(release[1]);
        int fd = open(path, O_RDWR | O_CREAT, 0600);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        // The byte sent is 1 only if the file opened and F_SETLK took the lock at once; l_start
        // stays 0 from zero-initialisation.
        char locked = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
        if (write(ready[1], &locked, 1) != 1) _exit(1);
        char c;
        while (read(release[0], &c, 1) > 0) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    releaseFd_ = release[1];
    char locked = 0;
    if (read(ready[0], &locked, 1) == 1) locked_ = locked == 1;
    close(ready[0]);
}

void LockHolder::Release() {
    if (releaseFd_ >= 0) close(releaseFd_);
    releaseFd_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string DebianWineServerLock(const std::string& prefix, const std::string& tmpBase) {
    struct stat st;
    stat(prefix.c_str(), &st);
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    WriteHostFile(prefix + "/wineserver", "wine-kwtest\n");
    const std::string dir = tmpBase + "/wine-kwtest/" + name;
    std::filesystem::create_directories(dir);
    return dir + "/lock";
}

}  // namespace kw::test
