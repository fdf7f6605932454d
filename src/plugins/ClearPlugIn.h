#pragma once
// `Clear_PlugIn`: runs one activated plug-in, line by line, in the real run and in the preview.

#include <string_view>

namespace kw {

struct Session;

/// What a plug-in's run asks of the run control.
struct PlugInOutcome {
    bool shutDown = false;  ///< a SHUTDOWN line switched "nach Löschen Herunterfahren" on
};

/// Runs the plug-in `name` (the section of that name), reporting under box `index` of the
/// plug-in array.
PlugInOutcome RunPlugIn(Session& ctx, int index, std::string_view name);

}  // namespace kw
