#pragma once
// The menu entry "Logdateien löschen".

namespace kw {

struct Session;

/// Asks with both sizes and, on "Ja", deletes both logs by the run's deletion method. True when
/// the user agreed and no log is left.
bool DeleteLogFiles(Session& ctx);

}  // namespace kw
