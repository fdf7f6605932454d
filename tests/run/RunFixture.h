#pragma once
// A prefix with the boxes of a fresh main window: every action available, nothing ticked, the
// category list filled; the prefix's recording cleaner for every array, and a dispatch table of
// the test's own (empty unless a test fills it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/CategoryList.h"
#include "run/Cleaners.h"
#include "run/Context.h"
#include "support/ContextPrefix.h"
#include "support/RecordingCleaner.h"

namespace kw::test {

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx().dispatch = &dispatch;
        BuildWindow(true);
    }

    /// Builds the boxes anew, as the start-up does; every action is available, win(3) only
    /// when the system temp differs.
    void BuildWindow(bool systemTempDiffers) {
        ClearingModel& model = ctx().actions;
        CreateActionBoxes(model, ctx().actionTable);
        ApplyCaptions(model, ctx().language);
        for (const ActionSpec& action : ctx().actionTable.Actions())
            if (action.availability == Availability::Decided && action.array != own)
                model.Box(action.array, action.index)->SetAvailable(true);
        model.Box(windows, 3)->SetAvailable(systemTempDiffers);
        model.Box(windows, 3)->visible = systemTempDiffers;
        model.listReady = false;
        FillListbox(ctx(), true);
        model.listReady = true;
    }

    /// Gives own folder n (1..4) a path, as the own-folder subsystem does.
    void SetOwnFolder(int n, const std::string& path) {
        ActionBox& box = *ctx().actions.Box(own, n);
        box.captionMessage = 0;
        box.caption = path;
        box.tooltip = path;
        box.SetAvailable(true);
    }

    /// Adds a plug-in box to a category (9: ungrouped).
    ActionBox& AddPlugIn(const std::string& name, int category = 9, bool ticked = false) {
        ClearingModel& model = ctx().actions;
        ActionBox& box = model.AddBox(plugIns, category);
        box.caption = name;
        box.ticked = ticked;
        if (category == 9) model.plugInsActive = true;
        return box;
    }

    bool Ticked(BoxArray array, int index) { return ctx().actions.Ticked(array, index); }

    Context& ctx() { return prefix.context(); }
    FakeUserInterface& ui() { return prefix.ui(); }

    /// The recording cleaner of an array.
    RecordingCleaner& CleanerOf(BoxArray array) {
        return *prefix.recorders.cleaners[static_cast<std::size_t>(array)];
    }

    // The ids of the standard arrays, registered in this order by the prefix.
    const BoxArray ie{0}, opera{1}, netscape{2}, windows{3}, own{4}, office{5}, multimedia{6},
        progs{7}, plugIns{8};

    ContextPrefix prefix;
    Dispatch dispatch;
    std::vector<std::string>& calls = prefix.recorders.calls;  ///< what the cleaners were handed
};

}  // namespace kw::test
