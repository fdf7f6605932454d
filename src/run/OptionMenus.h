#pragma once
// The menu entries that switch options. Each changes the model, confirms with one message in
// the report box and, where said, stores its setting at once; the rest is stored only by
// `Save_Options`.

namespace kw {

struct Context;

/// "Datei-Löschmethode", entry n (1 normal, 2 recycle bin, 3 secure): stores "ClearMode".
void ChooseClearMode(Context& ctx, int n);
/// "Anzahl Überschreibvorgänge", entry n (2, 8, 12 passes): stores "ClearCount".
void ChooseSecureCount(Context& ctx, int n);
/// "Automatische Update-Info", entry n: stores "AutoUpdate".
void ChooseAutoUpdate(Context& ctx, int n);

void ToggleIEOffline(Context& ctx);        ///< "Offline-Inhalte nicht löschen"
void ToggleAutoCompletePW(Context& ctx);   ///< "AutoComplete-PW nicht löschen"
void ToggleNoDeleteLowTemp(Context& ctx);  ///< "Low-Ordner in Temp nicht löschen"
/// "index.dat bei Windowsstart leeren" (also its toolbar button and the box ie(6)): switches
/// the option and sets ie(6) to it; refuses to switch it on when it is not possible.
void ToggleIndexDat(Context& ctx);
/// "beides beim Beenden speichern": stores "SaveOnExit".
void ToggleSaveOnExit(Context& ctx);
/// "nach Löschen Herunterfahren" (never stored).
void ToggleShutDown(Context& ctx);

/// "Einstellungen speichern".
void SaveSettings(Context& ctx);
/// "Fensterposition speichern": stores the window's position (twips).
void SaveWindowPosition(Context& ctx, long top, long left);

}  // namespace kw
