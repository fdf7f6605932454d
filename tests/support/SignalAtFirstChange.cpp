#include "support/SignalAtFirstChange.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <optional>

namespace kw::test {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the forked child only async-signal-safe calls: the test process may have threads.
[[noreturn]] void ExecTraced(const ProgramStart& start, char* const* argv, char* const* envp) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(start.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(start.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        ::_exit(127);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// A NUL-terminated string of the traced process, read a page at a time at most: the string may
// end just before a page that is not mapped.
std::string ReadString(pid_t pid, std::uint64_t address) {
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    std::string text;
    std::array<char, 4096> chunk{};
    while (text.size() < 4096) {
        const std::size_t wanted = std::min<std::uint64_t>(chunk.size(), page - address % page);
        iovec local{chunk.data(), wanted};
        iovec remote{reinterpret_cast<void*>(address), wanted};
        const ssize_t got = ::process_vm_readv(pid, &local, 1, &remote, 1, 0);
        if (got <= 0) break;
        char* end = std::find(chunk.data(), chunk.data() + got, '\0');
        text.append(chunk.data(), static_cast<std::size_t>(end - chunk.data()));
        if (end != chunk.data() + got) break;
        address += static_cast<std::uint64_t>(got);
    }
    return text;
}

}  // namespace

bool TracingAllowed() {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 1);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

bool Writes(std::uint64_t flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC); }

// Where the path argument of a call that changes it lies, if the call is one.
std::optional<std::uint64_t> ChangedPathArgument(std::uint64_t call,
                                                 const std::array<std::uint64_t, 6>& args) {
    switch (call) {
        case SYS_openat:
            return Writes(args[2]) ? std::optional(args[1]) : std::nullopt;
        case SYS_renameat2:
        case SYS_unlinkat:
            return args[1];
        case SYS_truncate:
            return args[0];
#ifdef SYS_open
        case SYS_open:
            return Writes(args[1]) ? std::optional(args[0]) : std::nullopt;
        case SYS_creat:
        case SYS_rename:
        case SYS_unlink:
            return args[0];
        case SYS_renameat:
            return args[1];
#endif
        default:
            return std::nullopt;
    }
}

}  // namespace

pid_t StartAndSignalAtFirstChange(const ProgramStart& start,
                                  const std::function<bool(std::string_view path)>& named,
                                  int signal) {
    std::vector<std::string> argStrings = start.argv;
    std::vector<std::string> envStrings = start.environment;
    const std::vector<char*> argv = Pointers(argStrings);
    const std::vector<char*> envp = Pointers(envStrings);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) ExecTraced(start, argv.data(), envp.data());

    int status = 0;
    // The first stop follows the exec; a child that failed before it has ended instead.
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return -1;
    // Should the test die, the program dies with it.
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int passOn = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, passOn) != 0) break;
        passOn = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return -1;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            passOn = WSTOPSIG(status);  // a signal of the program's own goes on to it
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        std::array<std::uint64_t, 6> args{};
        std::copy(std::begin(info.entry.args), std::end(info.entry.args), args.begin());
        const auto path = ChangedPathArgument(info.entry.nr, args);
        if (!path || !named(ReadString(pid, *path))) continue;
        // To this thread: one that is stopped would be passed over by a signal to the process.
        ::syscall(SYS_tgkill, pid, pid, signal);
        ::ptrace(PTRACE_DETACH, pid, nullptr, 0);
        return pid;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

}  // namespace kw::test
