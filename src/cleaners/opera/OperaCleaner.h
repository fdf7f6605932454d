#pragma once
// The Opera cleaner: the five clearing actions run over every active profile.

#include <array>

namespace kw {

struct Session;

/// Which of the five actions a run wants, by their check boxes opera(1..5): cookies, cache,
/// history, typed URLs, download list.
using OperaFlags = std::array<bool, 5>;

/// `Clear_Opera`: runs the chosen actions, in flag order, on each active profile of the setting
/// "Opera" (or of the standard folders when it is empty). With several profiles each cleaned
/// one gets a head line, numbered by its place in the list.
void Clear_Opera(Session& ctx, const OperaFlags& flags);

}  // namespace kw
