#pragma once
// The version query: the update server's reply to "/checkversion.php?prog=kw&build=<build>".

#include <string>

#include "platform/Network.h"

namespace kw {

struct Session;

inline constexpr int kVersionQueryAttempts = 5;
inline constexpr int kVersionQueryAttemptMs = 5000;

/// Up to five attempts, each after pending window events have run and each given at most
/// kVersionQueryAttemptMs; the first complete reply ends them. Only a complete 200 reply counts
/// (an error page or a reply cut short is no reply). "" when no attempt got one, or without a
/// network.
std::string VersionQuery(Session& ctx, platform::Network* network);

}  // namespace kw
