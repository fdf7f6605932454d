#pragma once
// Failures that change what a run did, told to the user once per run.

#include <string>
#include <string_view>

namespace kw {

struct Session;

/// One error-log line "Fehler bei <procedure> - <what>: <reason>" ("<what>: " left out when
/// empty) and the standard error box with the same text (on standard error when no window can
/// show it), unless the same reason was told before in this run.
void TellOnce(Session& ctx, std::string_view procedure, long number, std::string_view what,
              const std::string& reason);

}  // namespace kw
