#include "platform/posix/PosixDesktopEntries.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/posix/Descriptor.h"
#include "platform/posix/HostFolders.h"

namespace kw::platform {
namespace {

// gio answers at once; one that hangs (no session bus) must not hold the window.
constexpr int kGioWaitSteps = 500;
constexpr useconds_t kGioWaitStep = 10'000;

/// The first executable `name` in the directories of $PATH; "" when there is none.
std::string FindOnSearchPath(const HostEnvironment& env, const std::string& name) {
    const std::string path = Variable(env, "PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string folder = path.substr(start, end - start);
        // An empty entry would mean the working folder: never a place to take a program from.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + "/" + name;
            struct stat status;
            if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return "";
}

/// Runs `argv` with the given environment, its output discarded; its exit status, or -1 when it
/// could not start, ended by a signal or had to be stopped.
int RunAndWait(std::vector<std::string> argv, const HostEnvironment& env) {
    std::vector<std::string> environment;
    for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
    std::vector<char*> args, envp;
    for (std::string& word : argv) args.push_back(word.data());
    args.push_back(nullptr);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;

    int status = 0;
    for (int step = 0; step < kGioWaitSteps; ++step) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(kGioWaitStep);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

std::string PosixDesktopEntries::AutostartFolder() {
    const std::string config = XdgConfigHome(env_);
    return config.empty() ? "" : files_.ToWindowsPath(config + "/autostart");
}

WinError PosixDesktopEntries::MakeExecutable(std::string_view path) {
    const std::string host = files_.ToHostPath(path);
    // The entry itself, never a file a link put in its place.
    const Descriptor file(::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.ok()) return errno == ELOOP ? kErrorAccessDenied : WinErrorFromErrno(errno);
    return ::fchmod(file.get(), 0755) == 0 ? kErrorSuccess : WinErrorFromErrno(errno);
}

std::string PosixDesktopEntries::MarkTrusted(std::string_view path) {
    const std::string gio = FindOnSearchPath(env_, "gio");
    if (gio.empty()) return "";
    const int status =
        RunAndWait({gio, "set", files_.ToHostPath(path), "metadata::trusted", "true"}, env_);
    if (status == 0) return "";
    return status < 0 ? "gio lief nicht zu Ende" : "gio endete mit " + std::to_string(status);
}

}  // namespace kw::platform
