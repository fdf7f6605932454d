#pragma once
// The program's standard error box for unexpected failures.

#include <string_view>

namespace kw {

struct Session;

/// Shows " Fehler in Kehrwisch" with "Es trat ein Fehler bei <procedure> auf.", the error
/// number and its description; the caller then ends its step and the run goes on.
void ShowErrorBox(Session& ctx, std::string_view procedure, long number,
                  std::string_view description);

}  // namespace kw
