#pragma once
// Stopping a run on request (SIGINT, SIGTERM, the button "Abbrechen"): what is in hand is
// finished, nothing further is started, and the logs tell what was done.

#include <string>

namespace kw {

struct Session;

/// True once a stop was asked for. The deletion engine asks before each file, the registry
/// deletion before each value or key, the clearing run before each action. The first time it
/// answers true it writes the error-log line "Info: Löschvorgang abgebrochen".
bool RunStopped(Session& session);

/// The button "Abbrechen": the run in hand stops as on SIGTERM, but the program goes on.
void AskRunStop(Session& session);

/// A new run starts unstopped: a stop asked with the button belonged to the run before (a
/// signal's stop stays and stops the new run at once).
void ResetRunStop(Session& session);

/// The report line of a run stopped by a signal (also the run log's and standard error's).
extern const char* const kRunStoppedText;
/// The report line of a run stopped with the button "Abbrechen".
extern const char* const kRunCancelledText;

/// The report line of the stop that ended this run ("" when it was not stopped).
std::string RunStopText(const Session& session);

}  // namespace kw
