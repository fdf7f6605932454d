#pragma once
// The ticked entries of the main window's menus that are not kept elsewhere: the log switches
// live in `LogState`, the deletion method and overwrite count in `RunState`.

namespace kw {

struct MenuSwitches {
    bool autoCompletePWEnabled = false;  ///< that entry exists for Internet Explorer 7 only
    bool indexDat = false;               ///< "index.dat bei Windowsstart leeren"
    bool disableOptions = false;         ///< "Lösch-Optionen ausblenden"
    bool saveOnExit = false;             ///< "beides beim Beenden speichern"
    bool shutDown = false;               ///< "nach Löschen Herunterfahren" (never stored)
    int autoUpdate = 1;                  ///< "Automatische Update-Info": entry 1, 2 or 3
};

/// Where the window stands and how it is divided, as the settings keep it (twips).
struct WindowPlacement {
    long top = 0;
    long left = 0;
    long height = 0;
    long width = 0;
    long listHeight = 2400;  ///< top of the splitter between category list and report box
};

}  // namespace kw
