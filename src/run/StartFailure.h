#pragma once
// A start that fails before the program is built (no usable prefix): on standard error always,
// and in a message box when the start would have opened the window.

#include <string>

namespace kw {

struct CommandLine;

/// Whether the arguments would open the window: none but the switches that only say where the
/// settings and logs live (/INI, /INI:name, /APPDATA, /SHUTDOWN). Action codes, /ALL,
/// /PLI, /HIDDEN and paths make a run without it.
bool OpensWindow(const CommandLine& commandLine);

/// The text of the message box for a failed window start ("" for a start without window):
/// that the program cannot start, and the reason, which names the path.
std::string StartFailureBoxText(const CommandLine& commandLine, const std::string& reason);

}  // namespace kw
