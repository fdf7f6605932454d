#pragma once
// PendingFileRenameOperations (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager): what
// Windows, and Wine at its next start, renames or deletes. A REG_MULTI_SZ of source and target
// pairs in which an empty target means deletion, so its strings cannot be read as a list that
// ends at the first empty string.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace kw {

inline constexpr std::string_view kSessionManager =
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
inline constexpr std::string_view kPendingFileRenames = "PendingFileRenameOperations";

/// The strings of the value, empty targets included, in order.
std::vector<std::string> PendingFileRenameStrings(const platform::RegData& data);

/// The value with the deletion of `windowsPath` added (source "\??\" and the path, empty
/// target) after the pairs of `strings`.
platform::RegData WithPendingDeletion(std::vector<std::string> strings,
                                      std::string_view windowsPath);

}  // namespace kw
