/*
 * Runs the own-folder cleaner. Boxes 1 to 4 are available only when their tooltip holds a folder.
 * Each selected box is passed to DeleteOwn, which applies that folder's stored filter and
 * subfolder switches. DeleteOwn announces the action and deletes unless the system-folder guard
 * refuses. Even after a refusal it still reports the result and the preview count.
 */
#include "ownfolders/OwnFolderCleaner.h"

#include "config/ConfigKeys.h"
#include "deletion/DeleteFiles.h"
#include "deletion/FolderSize.h"
#include "ownfolders/OwnFlags.h"
#include "ownfolders/OwnFolderBoxes.h"
#include "ownfolders/OwnFolderSettings.h"
#include "session/ActionReport.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {

void OwnFolderCleaner::DecideAvailability(Session&, std::span<ActionBox> boxes) {
    // Only boxes 1 to 4 are touched; the others keep the availability they came with.
    for (ActionBox& box : boxes)
        if (box.index <= kFixedOwnFolderCount) box.SetAvailable(!box.tooltip.empty());
}

void OwnFolderCleaner::Run(Session& session, const Selection& selection) {
    for (const ActionBox* box : selection.boxes) DeleteOwn(session, *box);
}

void DeleteOwn(Session& session, const ActionBox& box) {
    const int n = box.index;
    const std::string& folder = box.tooltip;
    // A box without a folder produces nothing at all: no preview group, no announcement, no
    // report.
    if (folder.empty()) return;
    const std::string filter = RegValueGetOwnFilter(session, n);
    const std::string caption =
        session.language.Message(msg::kOwnFolderCaption) + std::to_string(n) + ": " + box.caption;
    BeginPreviewGroup(session, caption);
    ReportActionStart(session, caption);
    ActionResult result{.pictureArray = kOwnFolderBoxes.pictureName,
                        .index = n,
                        .caption = caption,
                        .kind = CountKind::Files,
                        .sizeBefore = 0};

    // When the guard refuses, nothing is deleted, but the action is still reported with sizeBefore
    // 0.
    if (PassesSystemFolderGuard(session, folder, filter, "DeleteOwn")) {
        const OwnSwitches switches = SwitchesForRun(OwnSubFolderValue(session), n);
        const auto deleteOnce = [&] {
            return DeleteFiles(session, {.folder = folder,
                                         .filter = filter,
                                         .withSubfolders = switches.withSubfolders,
                                         .deleteEmptySubfolders = switches.removeEmptied});
        };
        // A preview makes one pass for the count, measures no sizes and leaves bytesTotal
        // unchanged.
        if (session.run.preview) {
            result.count = deleteOnce();
        } else {
            result.sizeBefore = GetFolderSize(session, folder, true);
            // Files in use at the first pass may be free at the second.
            result.count = deleteOnce();
            result.count += deleteOnce();
            result.sizeAfter = GetFolderSize(session, folder, true);
            // Only a shrink is added: a folder that went from 100 to 120 bytes adds nothing.
            if (result.sizeBefore > result.sizeAfter)
                session.run.bytesTotal += result.sizeBefore - result.sizeAfter;
        }
    }
    ReportActionResult(session, result);
    ShowPreviewCount(session, result.count);
}

}  // namespace kw
