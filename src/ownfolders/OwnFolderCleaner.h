#pragma once
// The own folders as a cleaner on the seam: each chosen box empties the folder of its tooltip
// by the folder's filters and switches (`DeleteOwn`).

#include "cleaners/Cleaner.h"
#include "ownfolders/OwnFolderBoxes.h"

namespace kw {

class OwnFolderCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kOwnFolderBoxes; }
    /// Own folders 1 to 4 can run once they have a folder; further ones always have one.
    void DecideAvailability(Session& session, std::span<ActionBox> boxes) override;
    /// `DeleteOwn` for each chosen box, in index order.
    void Run(Session& session, const Selection& selection) override;
};

/// `DeleteOwn` (n): empties the folder of own box n; a protected folder only by an include
/// filter. Announces, previews and reports itself.
void DeleteOwn(Session& session, const ActionBox& box);

}  // namespace kw
