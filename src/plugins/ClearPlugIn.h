#pragma once
// `Clear_PlugIn`: runs one activated plug-in, line by line, in the real run and in the preview.

#include <string_view>

namespace kw {

struct Context;

/// Runs the plug-in of box `index` of the plug-in array (its caption names the section).
void Clear_PlugIn(Context& ctx, int index);

/// Runs the plug-in `name`, reporting under box `index` (0: no box).
void RunPlugIn(Context& ctx, int index, std::string_view name);

}  // namespace kw
