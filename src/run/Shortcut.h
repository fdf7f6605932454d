#pragma once
// The shortcut window `frmLink`: one shortcut that starts the program with the chosen actions,
// made in the desktop folder, the autostart folder, the Quick Launch folder or another folder.
// On POSIX a shortcut is a freedesktop.org desktop entry "Kehrwisch.desktop" that starts the
// running executable on the prefix and program folder it runs on.

#include <string>
#include <string_view>

#include "run/ProgramLaunch.h"

namespace kw {

struct Context;

inline constexpr std::string_view kShortcutFileName = "Kehrwisch.desktop";

enum class ShortcutPlace { Desktop, Autostart, OtherFolder, QuickLaunch };

/// " /" & `GetParams` with the link flag, or "" when nothing is chosen (the shortcut then
/// starts the window).
std::string ShortcutArguments(Context& ctx);

/// The text of the desktop entry that starts `launch` with `arguments`: its environment set
/// through `env`, each word quoted as the Exec key wants it.
std::string DesktopEntryText(const ProgramLaunch& launch, std::string_view arguments);

/// "AppData\Microsoft\Internet Explorer\Quick Launch", or "" when that folder does not exist
/// (the window then hides its button).
std::string QuickLaunchFolder(Context& ctx);

/// A button of the shortcut window: writes the shortcut into the place's folder (created with
/// the folders above it when missing; "Im Autostart-Ordner" is the desktop's autostart folder,
/// "Anderer Ordner" asks, starting in the program folder), replacing one of the same name, and
/// makes it executable and trusted where the desktop wants that (a missing trust mark is only
/// logged). Success is confirmed in an information box titled " Kehrwisch "; a failure shows
/// the standard error box. True when the shortcut was made; false also when the user cancelled.
bool MakeShortcut(Context& ctx, ShortcutPlace place);

}  // namespace kw
