// The composition root: builds the platform services over the chosen prefix, the user interface
// and the cleaners, hands them to the run control and takes the road the start-up chooses.
//
// Exit status: 0 after a clearing run or a dropped-item run, 2 after an invalid parameter (the
// help text is then on standard output, or in the help window on a desktop), 1 when the program
// cannot start (in window mode also said in a message box) or the window is wanted but not built
// into this program or there is no display, 3 when another command-line run is under way (nothing
// else happens then, not even a message) or the user's window is open already (it comes to the
// front, and standard error says so), 4 when
// SIGINT or SIGTERM stopped the program (a run finishes the file in hand, starts nothing further
// and writes its logs; the window closes).

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/posix/InstanceLock.h"
#include "platform/posix/PosixDesktopEntries.h"
#include "platform/posix/PosixNetwork.h"
#include "platform/posix/PosixPlatform.h"
#include "platform/posix/ProgramLocation.h"
#include "platform/posix/StopSignals.h"
#include "platform/posix/SystemdPowerControl.h"
#include "platform/posix/XdgOpener.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "run/HelpText.h"
#include "run/OwnFolders.h"
#include "run/StartFailure.h"
#include "run/Startup.h"
#include "session/HeadlessUserInterface.h"
#include "session/RunStop.h"
#include "update/StartUpdate.h"
#include "update/UpdateCheck.h"
#include "wiring/StandardCleaners.h"
#ifdef KW_HAVE_GUI
#include "ui/GuiSession.h"
#endif

namespace {

constexpr int kExitRun = 0;
constexpr int kExitFailure = 1;
constexpr int kExitInvalidParameter = 2;
constexpr int kExitOtherInstance = 3;
constexpr int kExitStopped = 4;

/// A shortcut starts this executable again (the one on the search path where the system does not
/// tell which) on the same prefix and program folder, named by absolute paths.
kw::ProgramLaunch LaunchOf(const std::string& executable, const kw::platform::PrefixChoice& prefix,
                           const kw::platform::ProgramFolders& folders,
                           const kw::platform::HostEnvironment& env) {
    kw::ProgramLaunch launch{executable.empty() ? "kehrwisch" : executable, {}};
    std::error_code error;
    if (!prefix.isDefault)
        launch.environment.emplace_back("KEHRWISCH_PREFIX",
                                        std::filesystem::absolute(prefix.path, error).string());
    if (auto it = env.find("KEHRWISCH_PROGRAM_DIR"); it != env.end() && !it->second.empty())
        launch.environment.emplace_back("KEHRWISCH_PROGRAM_DIR", folders.program);
    return launch;
}

kw::CommandLine ReadCommandLine(int argc, char** argv) {
    kw::CommandLine commandLine;
    commandLine.arguments.assign(argv + 1, argv + argc);
    std::error_code error;
    commandLine.hostWorkingFolder = std::filesystem::current_path(error).string();
    return commandLine;
}

}  // namespace

int main(int argc, char** argv) {
    const kw::platform::StopSignals stopSignals;
    const kw::platform::HostEnvironment env = kw::platform::CurrentHostEnvironment();
    const kw::CommandLine commandLine = ReadCommandLine(argc, argv);
    // Command-line runs never overlap. A window takes no lock (a second window brings the first
    // to the front instead), so that an unattended run still runs while the window is open.
    const bool windowStart = kw::OpensWindow(commandLine);
    auto lock = windowStart ? nullptr : kw::platform::TakeInstanceLock(env);
    if (!windowStart && !lock) return kExitOtherInstance;

    const auto cannotStart = [&](const std::string& error) {
        std::cerr << "Kehrwisch: " << error << '\n';
#ifdef KW_HAVE_GUI
        if (const std::string text = kw::StartFailureBoxText(commandLine, error); !text.empty())
            kw::ui::GuiSession::ShowStartFailure(argc, argv, env, text);
#endif
        return kExitFailure;
    };
    const kw::platform::PrefixChoice prefix = kw::platform::ChoosePrefix(env);
    std::string error;
    if (prefix.isDefault && !kw::platform::EnsureDefaultPrefix(prefix.path, env, error))
        return cannotStart(error);
    const auto platform = kw::platform::PosixPlatform::Open(prefix.path, env, error);
    if (!platform) return cannotStart(error);

    kw::HeadlessUserInterface headless(std::cerr);
#ifdef KW_HAVE_GUI
    // With a display the core talks to the user through the desktop's dialogs.
    const auto gui = kw::ui::GuiSession::Open(argc, argv, env, platform->files());
    kw::UserInterface& ui = gui ? gui->ui() : headless;
#else
    kw::UserInterface& ui = headless;
#endif
    kw::platform::SystemdPowerControl power;
    kw::Context ctx(kw::Services{platform->registry(), platform->files(), platform->system(),
                                 platform->recycleBin(), platform->clock(), platform->random(), ui,
                                 platform->internet()});
    ctx.power = &power;
    ctx.processes = &platform->processes();
    ctx.programs = &platform->programs();
    ctx.stop = &stopSignals;
    // The cleaners; the run control calls them in the fixed order of their boxes.
    const kw::StandardCleaners cleaners([&ctx] { ctx.menu.shutDown = true; });
    ctx.cleaners = cleaners.List();
    // The update check: its network, the opener of a downloaded setup, its entry points.
    kw::platform::PosixNetwork network;
    kw::platform::XdgOpener opener;
    ctx.update.network = &network;
    ctx.update.opener = &opener;
    kw::Dispatch dispatch{.createOwnFolderBoxes = &kw::SetOwnCheckBoxes};
    dispatch.checkForUpdate = kw::CheckForUpdateAtStart;
    dispatch.startUpdate = kw::StartDownloadedUpdate;
    ctx.dispatch = &dispatch;
    const std::string executable = kw::platform::RunningExecutable();
    const kw::platform::ProgramFolders folders =
        kw::platform::LocateProgramFolders(env, executable);
    std::error_code folderError;
    // A folder that cannot be made shows as the failure of the first log or settings write.
    if (folders.programFolderIsOwn)
        std::filesystem::create_directories(folders.program, folderError);
    ctx.programFolder = platform->files().ToWindowsPath(folders.program);
    ctx.dataFolder = platform->files().ToWindowsPath(folders.data);
    ctx.launch = LaunchOf(executable, prefix, folders, env);
    kw::platform::PosixDesktopEntries desktopEntries(platform->files(), env);
    ctx.desktopEntries = &desktopEntries;

    switch (kw::StartUp(ctx, commandLine)) {
        case kw::StartRoad::DroppedItems:
        case kw::StartRoad::Unattended:
            if (ctx.run.stopped) {
                std::cerr << "Kehrwisch: " << kw::kRunStoppedText << '\n';
                return kExitStopped;
            }
            kw::ExitSequence(ctx, commandLine, false);
            return kExitRun;
        case kw::StartRoad::InvalidParameter:
#ifdef KW_HAVE_GUI
            if (gui) {
                gui->ShowHelp(ctx);
                return kExitInvalidParameter;
            }
#endif
            std::cout << kw::HelpAsPlainText(kw::GetHelpWindowText(ctx.actionTable, ctx.language));
            return kExitInvalidParameter;
        case kw::StartRoad::Interactive:
#ifdef KW_HAVE_GUI
            if (gui) {
                lock.reset();
                if (!gui->ClaimWindow()) {
                    std::cerr << "Kehrwisch: Das Kehrwisch-Fenster ist schon geöffnet; es wurde "
                                 "nach vorn geholt.\n";
                    return kExitOtherInstance;
                }
                const int status = gui->RunMainWindow(ctx, commandLine);
                return stopSignals.Requested() ? kExitStopped : status;
            }
            std::cerr << "Kehrwisch: Kein Bildschirm erreichbar (DISPLAY, WAYLAND_DISPLAY). "
                         "Aufruf mit Aktionscodes, zum Beispiel: kehrwisch /TMP\n";
            return kExitFailure;
#endif
            break;
    }
    std::cerr << "Kehrwisch: Das Programmfenster ist in dieser Ausgabe nicht enthalten. "
                 "Aufruf mit Aktionscodes, zum Beispiel: kehrwisch /TMP\n";
    return kExitFailure;
}
