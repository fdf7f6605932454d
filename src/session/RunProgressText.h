#pragma once
// The status line of a run in the window: the files and bytes done so far.

#include <string>

namespace kw {

struct Session;

/// "Bisher gelöscht: 1.234 Dateien (5,6 MB)"; in a preview "Bisher gefunden: …"; once the
/// button "Abbrechen" was clicked, followed by the note that the run stops after this file.
std::string RunProgressText(Session& session);

}  // namespace kw
