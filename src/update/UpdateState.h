#pragma once
// What the update subsystem keeps for the whole process: its services, what the start-up's
// check found, and the main window's update request.

#include <string>

#include "platform/DesktopOpener.h"
#include "platform/Network.h"
#include "update/UpdateWindowModel.h"

namespace kw {

/// The main window's `Update`, `UpdateFile` and `UpdateParameter`: a verified setup to start
/// when the program ends.
struct UpdateRequest {
    bool pending = false;
    std::string file;       ///< Windows path in the temp folder
    std::string parameter;  ///< the setup's command line
};

struct UpdateState {
    platform::Network* network = nullptr;       ///< none: the program asks no server
    platform::DesktopOpener* opener = nullptr;  ///< starts a downloaded program setup at exit
    UpdateWindowModel window;                   ///< what the start-up's check found
    UpdateRequest request;
};

}  // namespace kw
