#pragma once
// The point where a cleaner rewrites another program's file with some of its text taken out.

#include <string_view>

#include "platform/WinError.h"

namespace kw {

struct Session;

/// Replaces the file's bytes at once (never half written); the status of the write. A preview
/// writes nothing and succeeds, so that a caller counts and lists the same in both.
platform::WinError RewriteFile(Session& ctx, std::string_view path, std::string_view bytes);

}  // namespace kw
