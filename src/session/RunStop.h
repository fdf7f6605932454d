#pragma once
// Stopping a run on request (SIGINT, SIGTERM): what is in hand is finished, nothing further is
// started, and the logs tell what was done.

namespace kw {

struct Session;

/// True once a stop was asked for. The deletion engine asks before each file, the registry
/// deletion before each value or key, the clearing run before each action. The first time it
/// answers true it writes the error-log line "Info: Löschvorgang abgebrochen".
bool RunStopped(Session& session);

/// The report line of a stopped run (also the run log's): what was not done any more.
extern const char* const kRunStoppedText;

}  // namespace kw
