#pragma once
// Starting programs without a shell: a Windows program through Wine in this prefix, a host
// program directly, anything else (a document, a folder, an address) with the desktop's opener.

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ProgramStarter.h"

namespace kw::platform {

class PosixProgramStarter : public ProgramStarter {
  public:
    PosixProgramStarter(FileSystem& files, std::string prefixPath)
        : files_(files), prefix_(std::move(prefixPath)) {}

    bool Start(std::string_view program, const std::vector<std::string>& arguments) override;

  private:
    bool Spawn(const std::vector<std::string>& argv, bool withPrefix);
    void ReapFinished();

    FileSystem& files_;
    std::string prefix_;
    std::vector<int> started_;  ///< children not yet reaped
};

/// What `Start` runs for a program text: the command words, and whether Wine runs it.
struct StartPlan {
    std::vector<std::string> argv;  ///< empty: nothing to start
    bool throughWine = false;
};
/// `hostPath`: the host path the program text names ("" for a bare name or an address);
/// `isHostProgram`: that path is an executable host file.
StartPlan PlanStart(std::string_view program, std::string_view hostPath, bool isHostProgram,
                    const std::vector<std::string>& arguments);

}  // namespace kw::platform
