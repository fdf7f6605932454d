#pragma once
// The process-wide state and the services every procedure of the core works with. One
// Context lives for the whole process; the window observes parts of it, an unattended run
// uses it without any window. Tests build one over a prefix in a temp folder.

#include <string>

#include "deletion/PreviewList.h"
#include "deletion/ReportBox.h"
#include "deletion/RunLog.h"
#include "languages/Language.h"
#include "platform/Clock.h"
#include "platform/DesktopOpener.h"
#include "platform/FileSystem.h"
#include "platform/Network.h"
#include "platform/PowerControl.h"
#include "platform/RecycleBin.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"
#include "run/ClearingModel.h"
#include "run/Dispatch.h"
#include "run/MenuSwitches.h"
#include "run/StartState.h"
#include "run/UserInterface.h"
#include "update/UpdateWindowModel.h"

namespace kw {

struct Services {
    platform::Registry& registry;
    platform::FileSystem& files;
    platform::SystemFacts& system;
    platform::RecycleBin& recycleBin;
    platform::Clock& clock;
    platform::RandomSource& random;
    UserInterface& ui;
};

/// Where the settings live.
struct ConfigStoreState {
    bool iniMode = false;                       ///< true: INI file; false: registry
    std::string iniFileName = "Kehrwisch.ini";  ///< a name with a backslash is a full path
};

/// The switches of the two log files and their folder.
struct LogState {
    std::string folder;        ///< Windows path of the log folder
    bool runLog = false;       ///< "Logdatei schreiben"
    bool errorLog = false;     ///< "Error-Logdatei schreiben"
    bool overwrite = false;    ///< "Logdateien überschreiben"
    LogMenuState menu;         ///< renewed by RenewLogMenuStates
};

/// State of the clearing run that the cleaners and the deletion engine read.
struct RunState {
    bool preview = false;
    bool unattended = false;
    int method = 1;         ///< 1 normal, 2 recycle bin, 3 secure
    int passesIndex = 1;    ///< 1, 2, 3 = 2, 8, 12 overwrite passes
    double itemTotal = 0;
    double bytesTotal = 0;
    int PassCount() const { return passesIndex >= 3 ? 12 : passesIndex == 2 ? 8 : 2; }
};

struct Context {
    explicit Context(Services s) : services(s) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Services services;
    std::string programFolder;  ///< Windows path of the program folder
    std::string commandLine;    ///< the whole parameter text, for switches such as /APPDATA
    ConfigStoreState store;
    LogState logs;
    RunState run;
    ReportBox report;
    PreviewList preview;
    Language language;
    ClearingModel actions;      ///< the check boxes of the clearing actions and their categories
    MenuSwitches menu;
    WindowPlacement placement;
    StartState start;
    platform::PowerControl* power = nullptr;  ///< switches the computer off; none in tests
    platform::Network* network = nullptr;     ///< for the update check; none: no check
    platform::DesktopOpener* opener = nullptr;  ///< starts a downloaded setup at exit
    UpdateWindowModel updateWindow;           ///< what the start-up's update check found
    const Dispatch* dispatch = &BuiltInDispatch();  ///< the other subsystems' entry points
};

}  // namespace kw
