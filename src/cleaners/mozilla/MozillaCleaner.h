#pragma once
// The Netscape/Mozilla cleaner: the six clearing actions run over every chosen profile.

#include <array>

#include "cleaners/Cleaner.h"
#include "cleaners/mozilla/MozillaBoxes.h"

namespace kw {

class MozillaCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kNetscapeBoxes; }
    /// Every action can run: without a profile the run says so.
    void DecideAvailability(Session&, std::span<ActionBox>) override {}
    /// `Clear_Netscape` with the chosen boxes as its flags.
    void Run(Session& session, const Selection& selection) override;
    /// With the setting "SetAllFireFox" every Firefox profile becomes a chosen one.
    void PrepareStart(Session& session) override;
    /// Not while profiles exist but none is chosen: shows the hint to choose one first (unless
    /// the user turned it off).
    bool AllowClearAll(Session& session) override;
    const ProfileListSource* ProfileList() const override;
    const CookieListSource* CookieList() const override;
};

/// Which of the six actions a run wants, by the index of their check box netscape(1..6).
struct NetscapeFlags {
    enum Action { Cookies = 1, Cache, History, Urls, Downloads, AutoComplete };
    std::array<bool, 6> chosen{};

    bool operator[](Action action) const { return chosen[action - 1]; }
    void Set(Action action, bool on) { chosen[action - 1] = on; }
    bool Any() const;
    static NetscapeFlags All();
};

/// `Clear_Netscape`: runs the chosen actions on each profile of the setting "Netscape", in the
/// order of the flags. When no profile is chosen it reports why; outside an unattended run
/// (`ctx.run.unattended`) it may show the hint to choose one.
void Clear_Netscape(Session& ctx, const NetscapeFlags& flags);

}  // namespace kw
