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
    /// process, for this program itself, for a process that is no longer the one listed, and
    /// when the request fails.
    virtual bool Terminate(const ProcessEntry& process) = 0;
};

}  // namespace kw::platform
