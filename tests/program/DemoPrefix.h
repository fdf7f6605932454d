#pragma once
// The demo prefix (data/demo) built fresh in a temp folder, with a host environment whose home,
// temp, data and cache folders all lie inside that folder (nothing of the machine is in reach),
// and the program's Context over it with the real cleaners wired as the composition root does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "run/Context.h"
#include "run/Dispatch.h"
#include "support/TempDir.h"
#include "wiring/StandardCleaners.h"

namespace kw::test {

class DemoPrefix {
  public:
    /// Builds the prefix (user "demo", profile C:\users\demo), the trash of the demo home and
    /// the host's Chromium profile in it; `built()` tells whether the build script succeeded.
    DemoPrefix();

    bool built() const { return built_; }
    const TempDir& work() const { return work_; }

    /// A Context over the prefix's services (opened anew) talking to `ui`, with every cleaner of
    /// the program; program and log folder C:\Kehrwisch (with the demo's plug-in file).
    std::unique_ptr<Context> MakeContext(UserInterface& ui);

  private:
    TempDir work_;
    platform::HostEnvironment env_;
    std::vector<std::unique_ptr<platform::PosixPlatform>> platforms_;
    std::vector<std::unique_ptr<StandardCleaners>> cleaners_;  ///< one set per context
    bool built_ = false;
};

/// Every entry below `root` but those below `skipped`, with its kind, size, change time and (for
/// files) its bytes: two snapshots are equal only when nothing below changed.
std::map<std::string, std::string> Snapshot(const std::string& root,
                                            const std::vector<std::string>& skipped);

}  // namespace kw::test
