#pragma once
// The shortcut window `frmLink`: one shortcut that starts the program with the chosen actions,
// made in the desktop folder, the autostart folder, the Quick Launch folder or another folder.
// On POSIX a shortcut is a freedesktop.org desktop entry "Kehrwisch.desktop".

#include <string>
#include <string_view>

namespace kw {

struct Context;

inline constexpr std::string_view kShortcutFileName = "Kehrwisch.desktop";

enum class ShortcutPlace { Desktop, Autostart, OtherFolder, QuickLaunch };

/// " /" & `GetParams` with the link flag, or "" when nothing is chosen (the shortcut then
/// starts the window).
std::string ShortcutArguments(Context& ctx);

/// The text of the desktop entry that starts `programHostPath` with `arguments`.
std::string DesktopEntryText(std::string_view programHostPath, std::string_view arguments);

/// "AppData\Microsoft\Internet Explorer\Quick Launch", or "" when that folder does not exist
/// (the window then hides its button).
std::string QuickLaunchFolder(Context& ctx);

/// A button of the shortcut window: writes the shortcut into the place's folder (created when
/// missing; "Anderer Ordner" asks for it, starting in the program folder), replacing one of the
/// same name. Success is confirmed in an information box titled " Kehrwisch "; a failure shows
/// the standard error box. True when the shortcut was made; false also when the user cancelled.
bool MakeShortcut(Context& ctx, ShortcutPlace place);

}  // namespace kw
