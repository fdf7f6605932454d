#pragma once
// Debian's chromium, started headless on a user-data folder of a test, with a home, config,
// cache and temp folder of the test's own.

#include "support/ChildProcess.h"

namespace kw::test {

/// The chromium program on the PATH ("" when it is not installed).
inline std::string ChromiumProgram() { return ProgramOnPath("chromium"); }

class ChromiumProcess : public ChildProcess {
  public:
    /// Starts chromium on the user-data folder (a host path) with `arguments` after the usual
    /// ones; `home` stands in for the user's home.
    ChromiumProcess(const std::string& userData, const std::string& home,
                    const std::vector<std::string>& arguments)
        : ChildProcess(Command(userData, arguments), home, {}) {}

  private:
    static std::vector<std::string> Command(const std::string& userData,
                                            const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {ChromiumProgram(),
                                            "--headless",
                                            "--no-sandbox",
                                            "--disable-gpu",
                                            "--disable-quic",
                                            "--no-first-run",
                                            "--disable-background-networking",
                                            "--disable-component-update",
                                            "--disable-sync",
                                            "--user-data-dir=" + userData};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }
};

}  // namespace kw::test
