/*
 * Runs each selected multimedia box. RealPlayer has a procedure of its own; the other three empty
 * the registry lists that kRegistryLists ties to their box index.
 */
#include "cleaners/multimedia/MultimediaCleaner.h"

#include "cleaners/ActionFrame.h"
#include "cleaners/multimedia/MultimediaBoxes.h"
#include "cleaners/multimedia/RealPlayer.h"
#include "session/Session.h"

namespace kw {
namespace {

// Rows are picked by their action index; no row belongs to RealPlayer, whose lists ClearRealPlayer
// clears.
const ActionRow kRegistryLists[] = {
    EmptiedKeyRow(kMediaPlayer,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList"),
    EmptiedKeyRow(kMediaPlayer,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList"),
    EmptiedKeyRow(kPhotoEditor,
                  "HKEY_CURRENT_USER|Software\\Microsoft\\Photo Editor\\3.0\\Microsoft Photo "
                  "Editor|LastFile*"),
    EmptiedKeyRow(kPaint,
                  "HKEY_CURRENT_USER|"
                  "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List"),
};

}  // namespace

void MultimediaCleaner::Run(Session& session, const Selection& selection) {
    for (const ActionBox* box : selection.boxes) Clear_Multimedia(session, box->index);
}

void Clear_Multimedia(Session& ctx, int index) {
    if (index == kRealPlayer) return ClearRealPlayer(ctx);
    // Index 5, and any index outside 1 to 4, falls through and changes nothing.
    if (index == kMediaPlayer || index == kPhotoEditor || index == kPaint)
        RunRowsAction(ctx, kMultimediaBoxes, index, kRegistryLists);
}

}  // namespace kw
