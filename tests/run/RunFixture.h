#pragma once
// A prefix with the boxes of a fresh main window: every action available, nothing ticked, the
// category list filled; a recording cleaner for every array, and a dispatch table of the test's
// own (empty unless a test fills it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/CategoryList.h"
#include "run/Context.h"
#include "support/ContextPrefix.h"
#include "support/RecordingCleaner.h"

namespace kw::test {

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx().dispatch = &dispatch;
        for (int array = 0; array < kBoxArrayCount; ++array) {
            cleaners.push_back(
                std::make_unique<RecordingCleaner>(static_cast<BoxArray>(array), calls));
            ctx().cleaners.push_back(cleaners.back().get());
        }
        BuildWindow(true);
    }

    /// Builds the boxes anew, as the start-up does; every action is available, win(3) only
    /// when the system temp differs.
    void BuildWindow(bool systemTempDiffers) {
        ClearingModel& model = ctx().actions;
        CreateActionBoxes(model);
        ApplyCaptions(model, ctx().language);
        for (const ActionSpec& action : ActionTable())
            if (action.availability == Availability::Decided && action.array != BoxArray::Own)
                model.Box(action.array, action.index)->SetAvailable(true);
        model.Box(BoxArray::Windows, 3)->SetAvailable(systemTempDiffers);
        model.Box(BoxArray::Windows, 3)->visible = systemTempDiffers;
        model.listReady = false;
        FillListbox(ctx(), true);
        model.listReady = true;
    }

    /// Gives own folder n (1..4) a path, as the own-folder subsystem does.
    void SetOwnFolder(int n, const std::string& path) {
        ActionBox& box = *ctx().actions.Box(BoxArray::Own, n);
        box.captionMessage = 0;
        box.caption = path;
        box.tooltip = path;
        box.SetAvailable(true);
    }

    /// Adds a plug-in box to a category (9: ungrouped).
    ActionBox& AddPlugIn(const std::string& name, int category = 9, bool ticked = false) {
        ClearingModel& model = ctx().actions;
        ActionBox& box = model.AddBox(BoxArray::PlugIns, category);
        box.caption = name;
        box.ticked = ticked;
        if (category == 9) model.plugInsActive = true;
        return box;
    }

    bool Ticked(BoxArray array, int index) { return ctx().actions.Ticked(array, index); }

    Context& ctx() { return prefix.context(); }
    FakeUserInterface& ui() { return prefix.ui(); }

    /// The recording cleaner of an array.
    RecordingCleaner& CleanerOf(BoxArray array) { return *cleaners[static_cast<int>(array)]; }

    ContextPrefix prefix;
    Dispatch dispatch;
    std::vector<std::string> calls;  ///< what the cleaners were handed, in order
    std::vector<std::unique_ptr<RecordingCleaner>> cleaners;
};

}  // namespace kw::test
