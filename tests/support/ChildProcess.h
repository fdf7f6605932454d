#pragma once
// A program of the machine started by a test (a browser such as Debian's chromium or
// firefox-esr, a script of the demo) with a home, config, cache and temp folder of the test's
// own, in a process group of its own so that its helper processes end with it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kw::test {

/// The program of that name on the PATH ("" when it is not installed).
inline std::string ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

/// Waits until `done` holds or the limit passes; whether it holds.
template <typename Condition>
bool WaitFor(Condition done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return true;
}

class ChildProcess {
  public:
    /// Starts `command` (the program first) with `home` as the user's home (its .config, .cache
    /// and .local/share are the XDG folders, its tmp the temp folder) and `environment` added.
    ChildProcess(std::vector<std::string> command, const std::string& home,
                 const std::vector<std::string>& environment) {
        std::filesystem::create_directories(home + "/tmp");
        std::vector<std::string> variables = {"HOME=" + home,
                                              "TMPDIR=" + home + "/tmp",
                                              "XDG_CONFIG_HOME=" + home + "/.config",
                                              "XDG_CACHE_HOME=" + home + "/.cache",
                                              "XDG_DATA_HOME=" + home + "/.local/share",
                                              "PATH=/usr/bin:/bin",
                                              "LANG=C.UTF-8"};
        variables.insert(variables.end(), environment.begin(), environment.end());
        std::vector<char*> argv, envp;
        for (std::string& s : command) argv.push_back(s.data());
        for (std::string& s : variables) envp.push_back(s.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }

    /// Waits for the program to end by itself; true when it did within `limit`.
    bool WaitForExit(std::chrono::seconds limit) { return Wait(limit).has_value(); }
    /// The same, and true only when it ended with status 0.
    bool EndsWell(std::chrono::seconds limit) {
        const std::optional<int> status = Wait(limit);
        return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    }

    /// Asks the program to end, and ends its process group when it does not.
    void Stop() {
        if (pid_ <= 0) return;
        const pid_t group = pid_;
        ::kill(pid_, SIGTERM);
        if (!WaitForExit(std::chrono::seconds(30))) {
            ::kill(-group, SIGKILL);
            ::waitpid(group, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    /// The wait status once the program ended, std::nullopt while it still runs after `limit`.
    std::optional<int> Wait(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            if (std::chrono::steady_clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    pid_t pid_ = -1;
};

}  // namespace kw::test
