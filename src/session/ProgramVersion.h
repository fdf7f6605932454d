#pragma once
// The running program's version, as the caption, the logs, the About window and the update
// check show it.

#include <string>
#include <string_view>

namespace kw {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 6;
inline constexpr int kVersionRevision = 1;
inline constexpr const char* kVersionSuffix = " Beta 6";
inline constexpr const char* kBuildNumber = "1048";

/// "1.6.1 Beta 6  (Build: 1048)", or "1.6.1 Final  (Build: 1048)" without a suffix.
inline std::string RunningVersionText(std::string_view suffix) {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision) + std::string(suffix.empty() ? " Final" : suffix) +
           "  (Build: " + kBuildNumber + ")";
}

}  // namespace kw
