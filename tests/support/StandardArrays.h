#pragma once
// The program's arrays of boxes in the order the wiring function registers them, and a set of
// recording cleaners that declares them: a run-control test gets every category and box without
// running a real cleaner.

#include <memory>
#include <string>
#include <vector>

#include "cleaners/ie/IEBoxes.h"
#include "cleaners/mozilla/MozillaBoxes.h"
#include "cleaners/multimedia/MultimediaBoxes.h"
#include "cleaners/office/OfficeBoxes.h"
#include "cleaners/opera/OperaBoxes.h"
#include "cleaners/progs/ProgsBoxes.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "ownfolders/OwnFolderBoxes.h"
#include "plugins/PlugInCategory.h"
#include "support/RecordingCleaner.h"

namespace kw::test {

inline constexpr const BoxArrayDeclaration* kStandardArrays[] = {
    &kIEBoxes,     &kOperaBoxes,      &kNetscapeBoxes, &kWindowsBoxes, &kOwnFolderBoxes,
    &kOfficeBoxes, &kMultimediaBoxes, &kProgsBoxes,    &kPlugInBoxes};

/// A table with the standard arrays registered; their ids are their places in `kStandardArrays`.
inline ActionTable StandardTable() {
    ActionTable table;
    for (const BoxArrayDeclaration* boxes : kStandardArrays) table.Register(*boxes);
    return table;
}

/// A recording cleaner for each standard array; `calls` gets what runs handed them.
struct StandardRecorders {
    StandardRecorders() {
        for (const BoxArrayDeclaration* boxes : kStandardArrays)
            cleaners.push_back(std::make_unique<RecordingCleaner>(*boxes, calls));
    }

    std::vector<Cleaner*> List() const {
        std::vector<Cleaner*> list;
        for (const auto& cleaner : cleaners) list.push_back(cleaner.get());
        return list;
    }

    std::vector<std::string> calls;
    std::vector<std::unique_ptr<RecordingCleaner>> cleaners;
};

}  // namespace kw::test
