#pragma once
// The desktop side of the program: the Qt application, the user interface the core talks
// through, and the windows of the interactive start and of an invalid parameter.

#include <memory>
#include <string>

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
class WindowInstance;

class GuiSession {
  public:
    /// A session when the environment names a display (DISPLAY or WAYLAND_DISPLAY) that can be
    /// reached, else none: the program then works headless. `argc` must outlive the session.
    static std::unique_ptr<GuiSession> Open(int& argc, char** argv,
                                            const platform::HostEnvironment& env,
                                            platform::FileSystem& files);
    ~GuiSession();

    /// Before a display session is opened: a start that fails in window mode says why in a
    /// message box (when a display can be reached), as well as on standard error.
    static void ShowStartFailure(int& argc, char** argv, const platform::HostEnvironment& env,
                                 const std::string& text);

    UserInterface& ui();

    /// Makes this the user's one window. False when another window of the user is open: it was
    /// brought to the front, and this start opens none.
    bool ClaimWindow();
    /// The interactive road: the main window until it is closed (its exit step runs then).
    int RunMainWindow(Context& ctx, const CommandLine& commandLine);
    /// After an invalid parameter: the help window until it is closed.
    void ShowHelp(Context& ctx);

  private:
    GuiSession(std::unique_ptr<QApplication> app, platform::FileSystem& files,
               std::string socketPath);

    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QtUserInterface> ui_;
    std::string socketPath_;
    std::unique_ptr<WindowInstance> instance_;
};

}  // namespace kw::ui
