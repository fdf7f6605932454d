/*
 * Runs the plug-in named by each chosen box's caption, and calls the shutdown switch, when one was
 * given, whenever a run reports shutDown.
 */
#include "plugins/PlugInCleaner.h"

#include "plugins/ClearPlugIn.h"
#include "plugins/PlugInFiles.h"

namespace kw {

void PlugInCleaner::Run(Session& session, const Selection& selection) {
    for (const ActionBox* box : selection.boxes)
        if (RunPlugIn(session, box->index, PlugInOfCaption(box->caption)).shutDown &&
            switchShutDownOn_)
            switchShutDownOn_();
}

}  // namespace kw
