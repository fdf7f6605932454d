#pragma once
// A program started under ptrace, so that a test signals it at a point of its run instead of at
// a moment of the clock: the program runs until it enters its first system call that changes a
// path the test names (opens it for writing, renames, truncates or deletes it). There the
// signal is queued for the thread that makes the call and the program goes on, no longer
// traced: the call completes, and the handler runs as it returns.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::test {

struct ProgramStart {
    std::vector<std::string> argv;         ///< the program's path first
    std::vector<std::string> environment;  ///< "NAME=value"
    std::string outPath, errPath;          ///< standard output and error; input is /dev/null
};

/// Whether this machine lets a test trace the programs it starts (a container may forbid it).
bool TracingAllowed();

/// Starts the program and sends `signal` at its first change of a path for which `named` holds
/// (the path as the call names it: absolute, or relative to a folder it holds open). The pid, to
/// be waited for; -1 when the program could not start or ended without such a change.
pid_t StartAndSignalAtFirstChange(const ProgramStart& start,
                                  const std::function<bool(std::string_view path)>& named,
                                  int signal);

}  // namespace kw::test
