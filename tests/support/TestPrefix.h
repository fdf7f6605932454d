#pragma once
// A whole "Windows" in a temp folder: a Wine-layout prefix with drive C:, the registry files
// and the user's folders, and a Session over the real POSIX services of that prefix.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"
#include "support/FakeUserInterface.h"
#include "support/TempDir.h"

namespace kw::test {

/// Which services of the prefix a further session replaces (fakes that fail or answer on
/// demand).
struct ServiceSwaps {
    platform::Registry* registry = nullptr;
    platform::FileSystem* files = nullptr;
    platform::SystemFacts* system = nullptr;
    platform::RecycleBin* recycleBin = nullptr;
    platform::Clock* clock = nullptr;
    platform::RandomSource* random = nullptr;
    UserInterface* ui = nullptr;
    platform::InternetComponents* internet = nullptr;
};

class TestPrefix {
  public:
    /// Builds the prefix. The user is "tester"; C:\users\tester is the profile with the
    /// Vista-style shell folders of current Wine; the Windows version is XP (NT 5.1).
    TestPrefix();
    /// The session becomes the one `makeSession` builds (a run control's Context).
    using SessionFactory = std::function<std::unique_ptr<Session>(const Services&)>;
    explicit TestPrefix(SessionFactory makeSession);

    const std::string& root() const { return temp_.path(); }
    /// Host path of a Windows path on drive C: ("C:\users\tester" -> <root>/drive_c/users/tester).
    std::string Host(const std::string& windowsPath) const;
    /// Writes a file given by its Windows path on drive C:.
    void WriteFile(const std::string& windowsPath, const std::string& contents = "x") const;
    void MakeFolder(const std::string& windowsPath) const;
    bool Exists(const std::string& windowsPath) const;

    /// Appends registry text (Wine format, without the header) to user.reg or system.reg;
    /// call before the first use of context().
    void AddUserReg(const std::string& text);
    void AddSystemReg(const std::string& text);
    std::string UserRegPath() const { return root() + "/user.reg"; }
    std::string SystemRegPath() const { return root() + "/system.reg"; }

    /// The host environment the platform sees: HOME, XDG_DATA_HOME (the trash) and the rest all
    /// inside the temp folder.
    platform::HostEnvironment& hostEnvironment() { return env_; }

    /// The Session over the real services (built on first use). Program and log folder:
    /// C:\Kehrwisch.
    Session& session();
    /// A further session (of the same kind) over the prefix's services with those of `swaps` in
    /// their place; the same folders, the error log on.
    std::unique_ptr<Session> SessionWith(const ServiceSwaps& swaps = {});
    platform::PosixPlatform& platform();
    FakeUserInterface& ui() { return ui_; }

    /// Reads back the error log of the log folder ("" when there is none).
    std::string ErrorLog() const;

  private:
    TempDir temp_;
    platform::HostEnvironment env_;
    FakeUserInterface ui_;
    std::unique_ptr<platform::PosixPlatform> platform_;
    SessionFactory makeSession_;
    std::unique_ptr<Session> session_;
};

}  // namespace kw::test
