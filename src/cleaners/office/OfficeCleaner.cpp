/*
 * Runs each selected Office box. Boxes 1 to 6 empty the registry keys that kRegistryLists ties to
 * their index, and box 7 empties the folder that GetLastUsedPath finds. The same lookup decides
 * beforehand whether box 7 is available, so it is shown as unavailable when no such folder can be
 * found.
 */
#include "cleaners/office/OfficeCleaner.h"

#include "cleaners/ActionFrame.h"
#include "cleaners/office/LastUsedFolder.h"
#include "cleaners/office/OfficeBoxes.h"
#include "session/Session.h"

namespace kw {
namespace {

// Keys are listed per Office version, from 8.0 up to 14.0, where a program has them; Excel and
// Word appear only with their 14.0 "Place MRU" key, and FrontPage only with its own Explorer keys
// outside the versioned tree.
const ActionRow kRegistryLists[] = {
    EmptiedKeyRow(kAccess,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\8.0\\Access\\Settings|MRU*"),
    EmptiedKeyRow(kAccess,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\9.0\\Access\\Settings|MRU*"),
    EmptiedKeyRow(kAccess,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\10.0\\Access\\Settings|MRU*"),
    EmptiedKeyRow(kAccess,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\11.0\\Access\\Settings|MRU*"),
    EmptiedKeyRow(kAccess,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\12.0\\Access\\Settings|MRU*"),
    EmptiedKeyRow(kAccess,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\14.0\\Access\\Settings|MRU*"),
    EmptiedKeyRow(kExcel, "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\14.0\\Excel\\Place MRU"),
    EmptiedKeyRow(kFrontPage,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\FrontPage\\Explorer\\FrontPage "
                  "Explorer\\Recent Page List"),
    EmptiedKeyRow(kFrontPage,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\FrontPage\\Explorer\\FrontPage "
                  "Explorer\\Recent File List"),
    EmptiedKeyRow(
        kPowerPoint,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\8.0\\PowerPoint\\Recent File List"),
    EmptiedKeyRow(
        kPowerPoint,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\9.0\\PowerPoint\\Recent File List"),
    EmptiedKeyRow(
        kPowerPoint,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\10.0\\PowerPoint\\Recent File List"),
    EmptiedKeyRow(
        kPowerPoint,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\11.0\\PowerPoint\\Recent File List"),
    EmptiedKeyRow(kPowerPoint,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\12.0\\PowerPoint\\File MRU"),
    EmptiedKeyRow(kPowerPoint,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\14.0\\PowerPoint\\File MRU"),
    EmptiedKeyRow(kPowerPoint,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\14.0\\PowerPoint\\Place MRU"),
    EmptiedKeyRow(kWord, "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\14.0\\Word\\Place MRU"),
    EmptiedKeyRow(
        kPublisher,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\8.0\\Publisher\\Recent File List"),
    EmptiedKeyRow(
        kPublisher,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\9.0\\Publisher\\Recent File List"),
    EmptiedKeyRow(
        kPublisher,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\10.0\\Publisher\\Recent File List"),
    EmptiedKeyRow(
        kPublisher,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\11.0\\Publisher\\Recent File List"),
    EmptiedKeyRow(
        kPublisher,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\12.0\\Publisher\\Recent File List"),
    EmptiedKeyRow(
        kPublisher,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Office\\14.0\\Publisher\\Recent File List"),
};

}  // namespace

// Changes only the box whose index is kLastUsed, and runs GetLastUsedPath afresh for it, which
// reads the registry and checks for the folders; the other boxes keep the availability they
// already have.
void OfficeCleaner::DecideAvailability(Session& session, std::span<ActionBox> boxes) {
    for (ActionBox& box : boxes)
        if (box.index == kLastUsed) box.SetAvailable(!GetLastUsedPath(session).empty());
}

void OfficeCleaner::Run(Session& session, const Selection& selection) {
    // Boxes run in the order in which the selection holds them.
    for (const ActionBox* box : selection.boxes) Clear_Office(session, box->index);
}

void Clear_Office(Session& ctx, int index) {
    // ClearLastUsed looks the folder up again, so a folder that is gone since availability was
    // decided leaves nothing to empty.
    if (index == kLastUsed) return ClearLastUsed(ctx);
    // Indexes 1 to 6 go to the table; anything below 1 or above 7 changes nothing.
    if (index >= kAccess && index <= kPublisher)
        RunRowsAction(ctx, kOfficeBoxes, index, kRegistryLists);
}

}  // namespace kw
