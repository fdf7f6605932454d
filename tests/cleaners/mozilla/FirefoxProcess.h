#pragma once
// Debian's firefox-esr, started headless on a profile of a test, with a home, temp and cache
// folders of the test's own.

#include "support/ChildProcess.h"

namespace kw::test {

/// The firefox-esr program on the PATH ("" when it is not installed).
inline std::string FirefoxProgram() { return ProgramOnPath("firefox-esr"); }

class FirefoxProcess : public ChildProcess {
  public:
    /// Starts firefox-esr on the profile folder (a host path) with `arguments` after the
    /// profile; `home` is the folder of the test that stands in for the user's home.
    FirefoxProcess(const std::string& profile, const std::string& home,
                   const std::vector<std::string>& arguments)
        : ChildProcess(Command(profile, arguments), home, {"MOZ_CRASHREPORTER_DISABLE=1"}) {}

  private:
    static std::vector<std::string> Command(const std::string& profile,
                                            const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {FirefoxProgram(), "--headless", "--no-remote",
                                            "--profile", profile};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }
};

}  // namespace kw::test
