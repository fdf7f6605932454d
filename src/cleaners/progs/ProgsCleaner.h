#pragma once
// The cleaner of further programs: the recently-used lists and search histories of Acrobat
// Reader, WordPad, GetRight, the Google Toolbar, OpenOffice 1.0 to 2.0, WinZip and
// PowerArchiver.

#include "cleaners/Cleaner.h"
#include "cleaners/progs/ProgsBoxes.h"

namespace kw {

/// The indexes of the boxes progs(1..7).
enum ProgsAction {
    kAcrobatReader = 1,
    kWordPad,
    kGetRight,
    kGoogleToolbar,
    kOpenOffice,
    kWinZip,
    kPowerArchiver,
};

class ProgsCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kProgsBoxes; }
    void DecideAvailability(Session& /*session*/, std::span<ActionBox> /*boxes*/) override {}
    void Run(Session& session, const Selection& selection) override;
};

/// `Clear_Progs`: runs the action of box progs(`index`), 1 to 7; any other index does nothing.
void Clear_Progs(Session& ctx, int index);

}  // namespace kw
