#pragma once
// The multimedia cleaner: the recently-used lists of Windows Media Player, RealPlayer (with its
// history folder and data files), Microsoft Photo Editor 3 and MS Paint.

#include "cleaners/Cleaner.h"
#include "cleaners/multimedia/MultimediaBoxes.h"

namespace kw {

/// The indexes of the boxes multimedia(1..4); box 5 ("ungenutzt") has no action.
enum MultimediaAction { kMediaPlayer = 1, kRealPlayer, kPhotoEditor, kPaint };

class MultimediaCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kMultimediaBoxes; }
    void DecideAvailability(Session& /*session*/, std::span<ActionBox> /*boxes*/) override {}
    void Run(Session& session, const Selection& selection) override;
};

/// `Clear_Multimedia`: runs the action of box multimedia(`index`), 1 to 4; any other index does
/// nothing.
void Clear_Multimedia(Session& ctx, int index);

}  // namespace kw
