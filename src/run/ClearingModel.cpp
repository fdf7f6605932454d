/*
 * Stores the action boxes per array id, each box addressed by an index from 1, and builds them
 * from the action table's declarations.
 */
#include "run/ClearingModel.h"

#include "session/Language.h"

namespace kw {

std::vector<ActionBox>& ClearingModel::Boxes(BoxArray array) {
    // A negative id gets one shared vector, emptied on every call, so boxes added to it do not
    // last.
    if (static_cast<int>(array) < 0) {
        static std::vector<ActionBox> none;
        none.clear();
        return none;
    }
    const auto id = static_cast<std::size_t>(array);
    // Grows the outer vector so every id has an entry: id 4 with two arrays stored gives five.
    if (id >= arrays_.size()) arrays_.resize(id + 1);
    return arrays_[id];
}

const std::vector<ActionBox>& ClearingModel::Boxes(BoxArray array) const {
    static const std::vector<ActionBox> kNone;
    const auto id = static_cast<std::size_t>(static_cast<int>(array));
    return static_cast<int>(array) >= 0 && id < arrays_.size() ? arrays_[id] : kNone;
}

ActionBox* ClearingModel::Box(BoxArray array, int index) {
    auto& boxes = Boxes(array);
    if (index < 1 || index > static_cast<int>(boxes.size())) return nullptr;
    // Indices are 1-based: index 1 is element 0; 0 or past the end gives nullptr.
    return &boxes[static_cast<std::size_t>(index - 1)];
}

const ActionBox* ClearingModel::Box(BoxArray array, int index) const {
    return const_cast<ClearingModel*>(this)->Box(array, index);
}

bool ClearingModel::Ticked(BoxArray array, int index) const {
    const ActionBox* box = Box(array, index);
    return box && box->ticked;
}

bool ClearingModel::Available(BoxArray array, int index) const {
    const ActionBox* box = Box(array, index);
    return box && box->available;
}

ActionBox& ClearingModel::AddBox(BoxArray array, int category) {
    auto& boxes = Boxes(array);
    ActionBox box;
    // Numbering from the current size keeps indices consecutive: with four boxes the new one gets
    // index 5.
    box.index = static_cast<int>(boxes.size()) + 1;
    box.category = category;
    boxes.push_back(box);
    return boxes.back();
}

void ClearingModel::RemoveBoxesFrom(BoxArray array, int index) {
    auto& boxes = Boxes(array);
    // Index 3 of five boxes keeps boxes 1 and 2; an index out of range removes nothing.
    if (index >= 1 && index <= static_cast<int>(boxes.size()))
        boxes.resize(static_cast<std::size_t>(index - 1));
}

void CreateActionBoxes(ClearingModel& model, const ActionTable& table) {
    model.RemoveAllBoxes();
    for (const ActionSpec& action : table.Actions()) {
        // Group actions get no box here; their owners add them.
        if (action.group) continue;
        ActionBox& box = model.AddBox(action.array, table.CategoryOf(action.array));
        box.captionMessage = action.captionMessage;
        box.SetAvailable(action.availability == Availability::Always);
        box.inClearAll = action.inClearAll;
        // Availability Never makes the box invisible with a fixed caption; only Always makes it
        // available here.
        box.visible = action.availability != Availability::Never;
        if (!box.visible) box.caption = "ungenutzt";
    }
}

void ApplyCaptions(ClearingModel& model, const Language& language) {
    for (auto& boxes : model.arrays_)
        for (ActionBox& box : boxes)
            if (box.captionMessage != 0) box.caption = language.Message(box.captionMessage);
}

}  // namespace kw
