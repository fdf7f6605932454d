#pragma once
// The command line: its arguments, the search for action codes and switches, and the
// conversion between the choice of boxes and the text of codes that stores it.

#include <string>
#include <string_view>
#include <vector>

#include "run/CodeChoice.h"

namespace kw {

struct Context;

/// The arguments the program was started with, each as the shell handed it over.
struct CommandLine {
    std::vector<std::string> arguments;
    std::string hostWorkingFolder;  ///< where relative paths among the arguments start

    /// All arguments joined by blanks, those holding a blank in double quotes.
    std::string Text() const;
    /// Only the arguments made of codes and switches (`IsSwitchArgument`), joined by blanks.
    /// Codes are searched in this text alone, so that a path such as /run/media/x.txt never
    /// names an action.
    std::string SwitchText(const ActionTable& table) const;
    /// Whether every argument that is not blank consists of codes and switches.
    bool OnlySwitches(const ActionTable& table) const;
};

/// Whether an argument consists of action codes and switches only: "/IECO/IEV", "/tmp",
/// "/INI:C:\Cfg\my", "/Access". Such an argument is never a dropped path, even when a file of
/// that name exists; any other argument never names a code.
bool IsSwitchArgument(const ActionTable& table, std::string_view argument);

/// The code search: the upper-cased text holds "/" & code; "/FP" counts only when "/", a blank
/// or the end follows, so that "/FPC" does not name it.
bool CodePresent(std::string_view upperText, std::string_view code);

/// Whether `text` holds `part`, ignoring case.
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

/// Code evaluation of the parameter text; "/HIDDEN" takes the saved "Options" and "/PLI"
/// instead. STMP counts only when the system temp differs.
CodeChoice EvaluateCodes(Context& ctx, std::string_view parameterText);

/// `GetParams`: the codes of the current choice joined by "/" ("" when nothing is chosen); with
/// `link` and "Alles löschen" ticked just "All".
std::string GetParams(Context& ctx, bool link);

/// `SetOptions`: ticks (never unticks) the boxes named by the saved "Options", or by the command
/// line when SHIFT was held and it names neither /HIDDEN nor /INI; "/ALL" ticks "Alles löschen".
void SetOptions(Context& ctx, bool shiftFlag);

}  // namespace kw
