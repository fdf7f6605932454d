#pragma once
// Debian's chromium, started headless on a user-data folder of a test, with a home, config,
// cache and temp folder of the test's own.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace kw::test {

/// The chromium program on the PATH ("" when it is not installed).
inline std::string ChromiumProgram() {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/chromium";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

class ChromiumProcess {
  public:
    /// Starts chromium on the user-data folder (a host path) with `arguments` after the usual
    /// ones; `home` stands in for the user's home (its .config and .cache are the XDG folders).
    ChromiumProcess(const std::string& userData, const std::string& home,
                    const std::vector<std::string>& arguments) {
        std::filesystem::create_directories(home + "/tmp");
        std::vector<std::string> strings = {ChromiumProgram(),
                                            "--headless",
                                            "--no-sandbox",
                                            "--disable-gpu",
                                            "--disable-quic",
                                            "--no-first-run",
                                            "--disable-background-networking",
                                            "--disable-component-update",
                                            "--disable-sync",
                                            "--user-data-dir=" + userData};
        strings.insert(strings.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = {"HOME=" + home,
                                                "TMPDIR=" + home + "/tmp",
                                                "XDG_CONFIG_HOME=" + home + "/.config",
                                                "XDG_CACHE_HOME=" + home + "/.cache",
                                                "XDG_DATA_HOME=" + home + "/.local/share",
                                                "PATH=/usr/bin:/bin",
                                                "LANG=C.UTF-8"};
        std::vector<char*> argv, envp;
        for (std::string& s : strings) argv.push_back(s.data());
        for (std::string& s : environment) envp.push_back(s.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // Its own process group: its helper processes end with it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChromiumProcess() { Stop(); }
    ChromiumProcess(const ChromiumProcess&) = delete;
    ChromiumProcess& operator=(const ChromiumProcess&) = delete;

    bool Started() const { return pid_ > 0; }

    /// Waits for the program to end by itself; true when it did, with status 0.
    bool EndsWell(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    /// Asks the program to end, and ends its process group when it does not.
    void Stop() {
        if (pid_ <= 0) return;
        const pid_t group = pid_;
        ::kill(pid_, SIGTERM);
        if (!EndsWell(std::chrono::seconds(30)) && pid_ > 0) {
            ::kill(-group, SIGKILL);
            ::waitpid(group, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
};

}  // namespace kw::test
