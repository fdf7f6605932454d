/*
 * Makes every rewrite of another program's file depend on the run's preview flag.
 */
#include "cleaners/RewriteFile.h"

#include "session/Session.h"

namespace kw {

platform::WinError RewriteFile(Session& ctx, std::string_view path, std::string_view bytes) {
    if (ctx.run.preview) return platform::kErrorSuccess;
    return ctx.services.files.WriteFileAtomic(path, bytes);
}

}  // namespace kw
