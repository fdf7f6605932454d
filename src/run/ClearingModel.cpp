#include "run/ClearingModel.h"

#include "session/Language.h"

namespace kw {

ActionBox* ClearingModel::Box(BoxArray array, int index) {
    auto& boxes = Boxes(array);
    if (index < 1 || index > static_cast<int>(boxes.size())) return nullptr;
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
    box.index = static_cast<int>(boxes.size()) + 1;
    box.category = category;
    boxes.push_back(box);
    return boxes.back();
}

void ClearingModel::RemoveBoxesFrom(BoxArray array, int index) {
    auto& boxes = Boxes(array);
    if (index >= 1 && index <= static_cast<int>(boxes.size()))
        boxes.resize(static_cast<std::size_t>(index - 1));
}

void CreateActionBoxes(ClearingModel& model) {
    model.RemoveAllBoxes();
    for (const ActionSpec& action : ActionTable()) {
        // Further own folders and plug-ins are boxes of their own owners.
        if (action.captionMessage == 0 && action.availability != Availability::Never) continue;
        ActionBox& box = model.AddBox(action.array, CategoryOf(action.array));
        box.captionMessage = action.captionMessage;
        box.SetAvailable(action.availability == Availability::Always);
        box.inClearAll = action.inClearAll;
        box.visible = action.availability != Availability::Never;
    }
    model.Box(BoxArray::Multimedia, 5)->caption = "ungenutzt";
}

void ApplyCaptions(ClearingModel& model, const Language& language) {
    for (int array = 0; array < kBoxArrayCount; ++array)
        for (ActionBox& box : model.Boxes(static_cast<BoxArray>(array)))
            if (box.captionMessage != 0)
                box.caption =
                    language.ControlText({ArrayName(static_cast<BoxArray>(array)), box.index});
}

}  // namespace kw
