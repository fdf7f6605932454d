#pragma once
// The running programs read from /proc: the program file name is the base name of the
// executable; for Wine's loader it is the base name of the Windows program Wine runs.

#include <string>

#include "platform/Processes.h"

namespace kw::platform {

class ProcProcesses : public Processes {
  public:
    /// `procRoot`: the proc file system's mount point. Tests may list a folder of their own, but
    /// must not terminate its entries: the signal goes to the real process of that id.
    explicit ProcProcesses(std::string procRoot = "/proc") : root_(std::move(procRoot)) {}

    std::vector<ProcessEntry> List() override;
    bool Terminate(const ProcessEntry& process) override;
    /// Walks the parents through the "stat" files of the proc folder, from this program's id.
    std::vector<int> ProtectedIds() override;

  private:
    std::string ProgramName(const std::string& processFolder) const;

    std::string root_;
};

/// The name a process's program is known by: the base name of `executable`, or, when that is
/// Wine's loader, the base name of the Windows program in the command line's arguments (NUL
/// separated, as /proc gives them).
std::string ProgramFileName(std::string_view executable, std::string_view commandLine);

}  // namespace kw::platform
