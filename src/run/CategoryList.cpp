#include "run/CategoryList.h"

#include "cleaners/ie/IEBoxes.h"
#include "run/Choice.h"
#include "run/Cleaners.h"
#include "run/Context.h"
#include "run/OptionMenus.h"
#include "session/MessageIds.h"
#include "text/MessageText.h"

namespace kw {
namespace {

/// The box whose state a double-click on a category flips; 0: the category's boxes are ticked
/// when none of them is, else unticked (also every category of a group).
int DecidingBox(const Context& ctx, int category) {
    const auto array = ctx.actionTable.ArrayOfCategory(category);
    return array ? ctx.actionTable.Declaration(*array).decidingBox : 0;
}

/// Boxes of a category's panel: counted = the available ones, ticked = those ticked of them.
std::pair<int, int> CategoryTicks(const Context& ctx, int category) {
    int ticked = 0, counted = 0;
    for (const BoxArray array : ctx.actionTable.Arrays())
        for (const ActionBox& box : ctx.actions.Boxes(array))
            if (box.category == category && box.available) {
                ++counted;
                if (box.ticked) ++ticked;
            }
    return {ticked, counted};
}

/// Ticks or unticks the available boxes of a category; the index.dat box through its option.
void ToggleCategoryBoxes(Context& ctx, int category, bool ticked) {
    for (const BoxArray array : ctx.actionTable.Arrays()) {
        for (int i = 1; i <= ctx.actions.Count(array); ++i) {
            const ActionBox& box = *ctx.actions.Box(array, i);
            if (box.category != category || !box.available) continue;
            if (array == ArrayOf(ctx, kIEBoxes) && i == 6) {
                if (ctx.menu.indexDat != ticked) ToggleIndexDat(ctx);
            } else {
                SetTick(ctx, array, i, ticked);
            }
        }
    }
}

/// The state a double-click gives a category.
bool ToggledState(Context& ctx, int category) {
    const int deciding = DecidingBox(ctx, category);
    if (deciding == 0) return CategoryTicks(ctx, category).first == 0;
    return !ctx.actions.Ticked(*ctx.actionTable.ArrayOfCategory(category), deciding);
}

/// The name of an array's category in the list.
std::string CategoryName(const Context& ctx, int category) {
    return ctx.language.Message(
        ctx.actionTable.Declaration(*ctx.actionTable.ArrayOfCategory(category)).categoryMessage);
}

}  // namespace

void FillListbox(Context& ctx, bool firstLoad) {
    ClearingModel& model = ctx.actions;
    auto& list = model.categoryList;
    const int last = ctx.actionTable.LastCategory();
    if (firstLoad) {
        list.clear();
        for (int category = 1; category <= last; ++category)
            list.push_back({category, CategoryName(ctx, category)});
        int category = last;
        for (const std::string& group : model.plugInGroups) list.push_back({++category, group});
        // Only grouped plug-ins: the last array's own category would show nothing.
        if (last > 0 && CategoryTicks(ctx, last).second == 0 &&
            list.size() > static_cast<std::size_t>(last))
            list.erase(list.begin() + (last - 1));
    } else {
        for (CategoryEntry& entry : list)
            if (entry.category <= last) entry.text = CategoryName(ctx, entry.category);
    }
    for (CategoryEntry& entry : list) entry.colour = GetCategoryColor(ctx, entry.category);
    if (model.selectedPosition >= static_cast<int>(list.size())) model.selectedPosition = -1;
}

ListColour GetCategoryColor(Context& ctx, int category) {
    const auto [ticked, counted] = CategoryTicks(ctx, category);
    if (counted <= 0 || ticked == 0) return ListColour::WindowText;
    return ticked >= counted ? ListColour::Red : ListColour::Blue;
}

int CategoryAtPosition(const ClearingModel& model, int position) {
    if (position < 0 || position >= static_cast<int>(model.categoryList.size())) return 0;
    return model.categoryList[static_cast<std::size_t>(position)].category;
}

void SelectCategoryPosition(Context& ctx, int position) {
    const int category = CategoryAtPosition(ctx.actions, position);
    if (category == 0) return;
    ctx.actions.selectedPosition = position;
    ctx.actions.shownCategory = category;
}

void ToggleCategory(Context& ctx, int position) {
    ClearingModel& model = ctx.actions;
    const int category = CategoryAtPosition(model, position);
    if (category == 0) return;
    const bool ticked = ToggledState(ctx, category);
    model.listReady = false;
    ToggleCategoryBoxes(ctx, category, ticked);
    model.listReady = true;
    FillListbox(ctx, false);
    const std::string& text = model.categoryList[static_cast<std::size_t>(position)].text;
    ctx.report.SetText(
        ExpandMessage(ctx.language.Message(ticked ? msg::kCategoryTicked : msg::kCategoryUnticked),
                      {{"$Text$", text}}));
}

}  // namespace kw
