#pragma once
// The Opera cleaner: the five clearing actions run over every active profile.

#include <array>

#include "cleaners/Cleaner.h"
#include "cleaners/opera/OperaBoxes.h"

namespace kw {

class OperaCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kOperaBoxes; }
    /// Every action can run: without an Opera the run says so.
    void DecideAvailability(Session&, std::span<ActionBox>) override {}
    /// `Clear_Opera` with the chosen boxes as its flags.
    void Run(Session& session, const Selection& selection) override;
    /// `MigrateOperaSettings`.
    void MigrateSettings(Session& session) override;
};

/// Which of the five actions a run wants, by their check boxes opera(1..5): cookies, cache,
/// history, typed URLs, download list.
using OperaFlags = std::array<bool, 5>;

/// `Clear_Opera`: runs the chosen actions, in flag order, on each active profile of the setting
/// "Opera" (or of the standard folders when it is empty). With several profiles each cleaned
/// one gets a head line, numbered by its place in the list.
void Clear_Opera(Session& ctx, const OperaFlags& flags);

}  // namespace kw
