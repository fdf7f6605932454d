#pragma once
// The Windows cleaner: the recycle bin, the temp folders, the usage lists that Windows keeps in
// the registry and in the Recent folder, and the clipboard.

#include "cleaners/Cleaner.h"
#include "cleaners/windows/WindowsBoxes.h"

namespace kw {

class WindowsCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kWindowsBoxes; }
    /// win(1) needs a recycle bin; win(3) is shown only when a machine-wide temp folder is
    /// known and differs from the user's.
    void DecideAvailability(Session& session, std::span<ActionBox> boxes) override;
    void Run(Session& session, const Selection& selection) override;
};

/// `Clear_Windows`: runs the action of box win(`index`), 1 to 11, for real or as a preview, and
/// reports it in the report box or the preview list. Any other index is shown in a message box.
void Clear_Windows(Session& ctx, int index);

}  // namespace kw
