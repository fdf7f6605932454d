#pragma once
// The start-up of the program (what the load of the main window does) and its exit step.

#include <string>

namespace kw {

struct Context;
struct CommandLine;

/// The road the start-up took.
enum class StartRoad {
    DroppedItems,      ///< dropped files or folders were handled; the program ends
    Unattended,        ///< an unattended run was made; the program ends
    Interactive,       ///< the main window is to be shown with the saved choice
    InvalidParameter,  ///< message 334 was shown; the help window is to be shown, then the end
};

/// The start-up sequence over a Context whose services, program folder and dispatch table are
/// set: chooses the store and the log folder, loads the language, builds the boxes, reads the
/// options and takes one of the four roads. The dropped-item and unattended roads are complete
/// when it returns; for the interactive road the model is ready for the window.
StartRoad StartUp(Context& ctx, const CommandLine& commandLine);

/// Whether the start counts as interactive for the exit step: no parameters, or nothing but
/// "/INI" or "/INI:" with the INI name.
bool WasInteractiveStart(Context& ctx, const CommandLine& commandLine);

/// The exit step: after an interactive start saves the settings when "SaveOnExit" is on, or
/// asks whether to save changed ones; then starts a downloaded update.
void ExitSequence(Context& ctx, const CommandLine& commandLine, bool windowMinimised);

/// The caption of the main window: "Kehrwisch 1.6.1 Beta 6", or the " for Brunnfeld" form.
std::string MainWindowCaption(Context& ctx);

}  // namespace kw
