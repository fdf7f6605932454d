#pragma once
// A profile whose browser runs is left alone: the browser holds its databases and rewrites its
// files, so a change under it is lost or, worse, breaks them.

#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace kw {

struct Session;

/// Who holds the lock of a profile folder (with its trailing "\"): the lock link "lock" and
/// the lock file ".parentlock" of the POSIX builds, "parent.lock" of the Windows ones.
std::optional<platform::LockHolder> ProfileLockHolder(Session& ctx, const std::string& folder);

/// Tells the user (report box) and the error log that the profile is in use.
void ReportProfileInUse(Session& ctx, const std::string& folder,
                        const platform::LockHolder& holder);

}  // namespace kw
