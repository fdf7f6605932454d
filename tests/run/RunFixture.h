#pragma once
// A prefix with the boxes of a fresh main window: every action available, nothing ticked, the
// category list filled, and a dispatch table of the test's own (empty unless a test fills it).

#include <gtest/gtest.h>

#include "run/CategoryList.h"
#include "run/Context.h"
#include "support/ContextPrefix.h"

namespace kw::test {

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx().dispatch = &dispatch;
        BuildWindow(true);
    }

    /// Builds the boxes anew, as the start-up does.
    void BuildWindow(bool systemTempDiffers) {
        ClearingModel& model = ctx().actions;
        CreateActionBoxes(model, systemTempDiffers);
        ApplyCaptions(model, ctx().language);
        model.recycleOk = true;
        model.lastUsedOk = true;
        model.indexDatPossible = true;
        model.Box(BoxArray::Office, 7)->enabled = true;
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
        box.enabled = true;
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

    ContextPrefix prefix;
    Dispatch dispatch;
};

}  // namespace kw::test
