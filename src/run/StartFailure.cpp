/*
 * Decides from the command line whether a failed start gets a message box: only when there are no
 * arguments, or when each non-empty argument is a slash-led run of switches that only name where
 * settings and logs live.
 */
#include "run/StartFailure.h"

#include "run/CommandLine.h"
#include "text/Split.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

/// A switch that changes where things live, not what the program does.
bool IsPlaceSwitch(std::string_view upper) {
    return upper == "INI" || upper.starts_with("INI:") || upper == "APPDATA" || upper == "SHUTDOWN";
}

bool OnlyPlaceSwitches(const std::string& argument) {
    const std::string upper = UpperCase(argument);
    if (!upper.starts_with('/')) return false;
    // Example: "/ini:x/appdata" is upper-cased and split into "INI:X" and "APPDATA", both place
    // switches.
    for (const std::string_view part : Split(std::string_view(upper).substr(1), "/"))
        if (!IsPlaceSwitch(part)) return false;
    return true;
}

}  // namespace

bool OpensWindow(const CommandLine& commandLine) {
    for (const std::string& argument : commandLine.arguments)
        if (!argument.empty() && !OnlyPlaceSwitches(argument)) return false;
    return true;
}

std::string StartFailureBoxText(const CommandLine& commandLine, const std::string& reason) {
    if (!OpensWindow(commandLine)) return "";
    return "Kehrwisch kann nicht starten.\r\n\r\n" + reason;
}

}  // namespace kw
