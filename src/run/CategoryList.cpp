#include "run/CategoryList.h"

#include "run/Choice.h"
#include "run/Context.h"
#include "run/OptionMenus.h"
#include "session/MessageIds.h"
#include "text/MessageText.h"

namespace kw {
namespace {

/// The box whose state a double-click on a category flips; 0: the category's boxes are ticked
/// when none of them is, else unticked.
int DecidingBox(int category) {
    switch (category) {
        case 4:
            return 2;  // win(1) may be unavailable
        case 5:
        case kPlugInCategory:
            return 0;
        default:
            return category > kPlugInCategory ? 0 : 1;
    }
}

/// Boxes of a category's panel: counted = the available ones, ticked = those ticked of them.
std::pair<int, int> CategoryTicks(const ClearingModel& model, int category) {
    int ticked = 0, counted = 0;
    for (int array = 0; array < kBoxArrayCount; ++array)
        for (const ActionBox& box : model.Boxes(static_cast<BoxArray>(array)))
            if (box.category == category && box.available) {
                ++counted;
                if (box.ticked) ++ticked;
            }
    return {ticked, counted};
}

/// Ticks or unticks the available boxes of a category; the index.dat box through its option.
void ToggleCategoryBoxes(Context& ctx, int category, bool ticked) {
    for (int a = 0; a < kBoxArrayCount; ++a) {
        const auto array = static_cast<BoxArray>(a);
        for (int i = 1; i <= ctx.actions.Count(array); ++i) {
            const ActionBox& box = *ctx.actions.Box(array, i);
            if (box.category != category || !box.available) continue;
            if (array == BoxArray::IE && i == 6) {
                if (ctx.menu.indexDat != ticked) ToggleIndexDat(ctx);
            } else {
                SetTick(ctx, array, i, ticked);
            }
        }
    }
}

/// The state a double-click gives a category.
bool ToggledState(Context& ctx, int category) {
    const int deciding = DecidingBox(category);
    if (deciding == 0) return CategoryTicks(ctx.actions, category).first == 0;
    return !ctx.actions.Ticked(static_cast<BoxArray>(category - 1), deciding);
}

}  // namespace

void FillListbox(Context& ctx, bool firstLoad) {
    ClearingModel& model = ctx.actions;
    auto& list = model.categoryList;
    if (firstLoad) {
        list.clear();
        for (int category = 1; category <= kPlugInCategory; ++category)
            list.push_back({category, ctx.language.Message(msg::kFirstCategory + category - 1)});
        int category = kPlugInCategory;
        for (const std::string& group : model.plugInGroups) list.push_back({++category, group});
        if (CategoryTicks(model, kPlugInCategory).second == 0 &&
            list.size() > static_cast<std::size_t>(kPlugInCategory))
            list.erase(list.begin() + (kPlugInCategory - 1));
    } else {
        for (CategoryEntry& entry : list)
            if (entry.category <= kPlugInCategory)
                entry.text = ctx.language.Message(msg::kFirstCategory + entry.category - 1);
    }
    for (CategoryEntry& entry : list) entry.colour = GetCategoryColor(ctx, entry.category);
    if (model.selectedPosition >= static_cast<int>(list.size())) model.selectedPosition = -1;
}

ListColour GetCategoryColor(Context& ctx, int category) {
    const auto [ticked, counted] = CategoryTicks(ctx.actions, category);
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
