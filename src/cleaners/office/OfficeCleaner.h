#pragma once
// The MS Office cleaner: the recently-used file lists of Access, Excel, FrontPage, PowerPoint,
// Word and Publisher in the registry, and Office's folder of recently used documents. Excel's
// and Word's own lists live behind their automation, which exists on Windows only: here those
// actions clean the part they keep in the registry, as for an application that is missing.

#include "cleaners/Cleaner.h"
#include "cleaners/office/OfficeBoxes.h"

namespace kw {

/// The indexes of the boxes office(1..7).
enum OfficeAction { kAccess = 1, kExcel, kFrontPage, kPowerPoint, kWord, kPublisher, kLastUsed };

class OfficeCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kOfficeBoxes; }
    /// office(7) can run only where Office keeps a folder of recently used documents
    /// (`SetLastUsed`).
    void DecideAvailability(Session& session, std::span<ActionBox> boxes) override;
    void Run(Session& session, const Selection& selection) override;
};

/// `Clear_Office`: runs the action of box office(`index`), 1 to 7; any other index does nothing.
void Clear_Office(Session& ctx, int index);

}  // namespace kw
