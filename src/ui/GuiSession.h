#pragma once
// The desktop side of the program: the Qt application, the user interface the core talks
// through, and the windows of the interactive start and of an invalid parameter.

#include <memory>

#include "platform/FileSystem.h"
#include "platform/posix/PosixPlatform.h"

class QApplication;

namespace kw {
struct Context;
struct CommandLine;
class UserInterface;
}  // namespace kw

namespace kw::ui {

class QtUserInterface;

class GuiSession {
  public:
    /// A session when the environment names a display (DISPLAY or WAYLAND_DISPLAY) that can be
    /// reached, else none: the program then works headless. `argc` must outlive the session.
    static std::unique_ptr<GuiSession> Open(int& argc, char** argv,
                                            const platform::HostEnvironment& env,
                                            platform::FileSystem& files);
    ~GuiSession();

    UserInterface& ui();

    /// The interactive road: the main window until it is closed (its exit step runs then).
    int RunMainWindow(Context& ctx, const CommandLine& commandLine);
    /// After an invalid parameter: the help window until it is closed.
    void ShowHelp(Context& ctx);

  private:
    GuiSession(int& argc, char** argv, platform::FileSystem& files);

    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QtUserInterface> ui_;
};

}  // namespace kw::ui
