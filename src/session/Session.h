#pragma once
// What every procedure below the run control works with: the services, the settings' and the
// logs' places, the state of the clearing run, the report box, the preview list and the
// language. One Session lives for the whole process (as part of the run control's Context);
// tests build one over a prefix in a temp folder.

#include <atomic>
#include <set>
#include <string>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/InternetComponents.h"
#include "platform/Processes.h"
#include "platform/ProgramStarter.h"
#include "platform/RecycleBin.h"
#include "platform/Registry.h"
#include "platform/StopRequest.h"
#include "platform/SystemFacts.h"
#include "session/Language.h"
#include "session/PreviewList.h"
#include "session/ReportBox.h"
#include "session/RunLog.h"
#include "session/SharedFolderNotes.h"
#include "session/UserInterface.h"

namespace kw {

struct Services {
    platform::Registry& registry;
    platform::FileSystem& files;
    platform::SystemFacts& system;
    platform::RecycleBin& recycleBin;
    platform::Clock& clock;
    platform::RandomSource& random;
    UserInterface& ui;
    platform::InternetComponents& internet;
};

/// Where the settings live.
struct ConfigStoreState {
    bool iniMode = false;                       ///< true: INI file; false: registry
    std::string iniFileName = "Kehrwisch.ini";  ///< a name with a backslash is a full path
    std::string unusableIniTold;                ///< the INI file whose failure the user was told of
};

/// The switches of the two log files and their folder.
struct LogState {
    std::string folder;                  ///< Windows path of the log folder
    bool runLog = false;                 ///< "Logdatei schreiben"
    bool errorLog = false;               ///< "Error-Logdatei schreiben"
    bool overwrite = false;              ///< "Logdateien überschreiben"
    LogMenuState menu;                   ///< renewed by RenewLogMenuStates
    bool writingErrorLog = false;        ///< a line is being written (its error box writes none)
    std::set<std::string> failuresTold;  ///< log files whose failure the user was told of
};

/// How files are deleted; the numbers are the ones the settings and the error log write.
enum class DeletionMethod { Normal = 1, RecycleBin = 2, Secure = 3 };

/// The files a run has deleted so far (in a preview: listed), counted one by one for a window's
/// status line. Bytes count where the size is known (listed, or measured when a window shows it).
struct RunProgress {
    double files = 0;
    double bytes = 0;
};

/// State of the clearing run that the cleaners and the deletion engine read.
struct RunState {
    bool preview = false;
    bool unattended = false;
    DeletionMethod method = DeletionMethod::Normal;
    int passesIndex = 1;  ///< 1, 2, 3 = 2, 8, 12 overwrite passes
    double itemTotal = 0;
    double bytesTotal = 0;
    std::set<std::string> told;  ///< what TellOnce said in this run
    bool stopped = false;        ///< a stop was asked for: nothing further is started (RunStopped)
    /// The button "Abbrechen" was clicked (AskRunStop); read by the thread that deletes ahead.
    std::atomic<bool> cancelAsked = false;
    RunProgress progress;
    SharedFolderNotes sharedKept;  ///< what shared folders kept; told at the run's end
    int PassCount() const { return passesIndex >= 3 ? 12 : passesIndex == 2 ? 8 : 2; }
};

/// The menu switches that change what the cleaners delete.
struct CleanerSwitches {
    bool ieOffline = false;           ///< "Offline-Inhalte nicht löschen"
    bool noIEAutoCompletePW = false;  ///< "AutoComplete-PW nicht löschen"
    bool noDeleteLowTemp = false;     ///< "Low-Ordner in Temp nicht löschen"
};

struct Session {
    explicit Session(Services s) : services(s) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    virtual ~Session() = default;

    Services services;
    std::string programFolder;  ///< Windows path of the program folder: settings, logs, own files
    std::string dataFolder;     ///< Windows path of the shipped data: language and plug-in files
    std::string commandLine;    ///< the whole parameter text, for switches such as /APPDATA
    ConfigStoreState store;
    LogState logs;
    RunState run;
    CleanerSwitches cleaning;
    ReportBox report;
    PreviewList preview;
    Language language;
    platform::Processes* processes = nullptr;      ///< the running programs; none: none runs
    platform::ProgramStarter* programs = nullptr;  ///< starts programs; none: nothing starts
    const platform::StopRequest* stop = nullptr;   ///< SIGINT/SIGTERM; none: never stopped
};

}  // namespace kw
