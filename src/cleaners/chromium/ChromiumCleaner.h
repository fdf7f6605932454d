#pragma once
// The cleaner of the Chromium family (Chrome, Chromium, Edge, Brave, Vivaldi, today's Opera):
// seven actions run over every chosen profile (setting "Chromium"; empty: every profile found).
// Its boxes, by index: 1 cookies (/CRCO), 2 cache (/CRCA), 3 history (/CRV), 4 typed
// addresses (/CRU), 5 download list (/CRD), 6 form entries (/CRAC), 7 sessions (/CRS).

#include <string>

#include "cleaners/Cleaner.h"
#include "cleaners/chromium/ChromiumActions.h"
#include "cleaners/chromium/ChromiumBoxes.h"

namespace kw {

class ChromiumCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kChromiumBoxes; }
    /// Every action can run: without a profile the run says so.
    void DecideAvailability(Session&, std::span<ActionBox>) override {}
    /// `ClearChromium` with the chosen boxes as its flags.
    void Run(Session& session, const Selection& selection) override;
    const ProfileListSource* ProfileList() const override;
    const CookieListSource* CookieList() const override;
};

/// Runs the chosen actions on each profile to clean, in the order of the boxes. A profile whose
/// browser runs (its SingletonLock names a live process, or one of its databases is locked) is
/// left unchanged and named in the report box, the error log and, in an unattended run, on
/// standard error. With several profiles each gets a header line.
void ClearChromium(Session& ctx, const chromium::Flags& flags, std::string_view pictureArray);

}  // namespace kw
