#pragma once
// The running programs, as the plug-in commands TASK and KILLPROCESS look at them.

#include <string>
#include <vector>

namespace kw::platform {

struct ProcessEntry {
    int id = 0;
    /// The program file name: the base name of the executable ("firefox"); a program run by Wine
    /// is seen under its Windows program name ("firefox.exe").
    std::string programName;
};

class Processes {
  public:
    virtual ~Processes() = default;
    /// The processes whose program can be queried, in the order of their ids. A process whose
    /// program cannot be queried (another user's, for lack of rights) is not listed.
    virtual std::vector<ProcessEntry> List() = 0;
    /// Asks a process of this user that `List` gave to end (SIGTERM). False for another user's
    /// process, for the first process (id 1), for this program itself and its parents, for a
    /// process that is no longer the one listed, and when the request fails.
    virtual bool Terminate(const ProcessEntry& process) = 0;
    /// The ids no request to end may reach: the first process (id 1), this program and each of
    /// its parents up to the first process, whoever they belong to.
    virtual std::vector<int> ProtectedIds() = 0;
};

}  // namespace kw::platform
