#pragma once
// The update window `frm_updateinfo` without widgets: what the check found and what the window
// shows. The start-up check fills one without showing it; the window observes it.

#include <array>
#include <string>

#include "update/VersionReply.h"

namespace kw {

struct UpdateWindowModel {
    // The labels.
    std::string yourVersion;           ///< "1.6.1 Beta 6  (Build: 1048)"
    std::string yourPlugInFile;        ///< "Build " & the shipped plug-in file's build
    std::string currentVersion;        ///< the server's final version
    std::string currentBeta;           ///< the server's beta version
    std::string currentPlugInFile;     ///< "Build " & the server's plug-in build
    std::string message;               ///< what the check found, or message 187
    bool betaRowVisible = true;        ///< hidden without a beta line (the window is then shorter)
    bool downloadAreaVisible = false;  ///< the compact layout hides it
    std::array<bool, 3> updateButtons{};  ///< "Update" 0 final, 1 beta, 2 plug-in file

    // What the check found.
    VersionRecord finalRecord;
    VersionRecord betaRecord;
    std::string serverPlugInBuild;
    bool newerFinal = false;
    bool newerBeta = false;
    bool newerPlugIn = false;

    // The download.
    bool statusVisible = false;  ///< the status line and the progress bar
    std::string status = "Status:  0 Bytes von 0 Bytes";
    double progress = 0;  ///< 0 to 1
    bool cancelVisible = false;
    bool closeEnabled = true;
    bool busy = false;  ///< the busy pointer
};

}  // namespace kw
