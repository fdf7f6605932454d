#include "run/CategoryList.h"

#include "run/Choice.h"
#include "run/Context.h"
#include "run/OptionMenus.h"
#include "text/MessageText.h"

namespace kw {
namespace {

constexpr int kFirstCategoryMessage = 4;  // messages 4 to 12 name categories 1 to 9
constexpr int kPlugInCategory = 9;
constexpr int kMsgOwnFolderDefault = 247;
constexpr int kMsgCategoryTicked = 153;
constexpr int kMsgCategoryUnticked = 152;

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

/// Plug-in boxes shown in a category's panel (a hidden first box holds no plug-in).
int BoxesInCategory(const ClearingModel& model, int category, bool tickedOnly) {
    int count = 0;
    for (const ActionBox& box : model.Boxes(BoxArray::PlugIns))
        if (box.category == category && box.visible && (!tickedOnly || box.ticked)) ++count;
    return count;
}

int TickedBoxes(const ClearingModel& model, BoxArray array, int first, int last) {
    int count = 0;
    for (int i = first; i <= last; ++i) count += model.Ticked(array, i) ? 1 : 0;
    return count;
}

/// (ticked, counted) of a category.
std::pair<int, int> CategoryTicks(Context& ctx, int category) {
    const ClearingModel& model = ctx.actions;
    auto all = [&](BoxArray array) { return TickedBoxes(model, array, 1, model.Count(array)); };
    switch (category) {
        case 1:
            return {all(BoxArray::IE), model.indexDatPossible ? 6 : 5};
        case 2:
            return {TickedBoxes(model, BoxArray::Opera, 1, 5), 5};
        case 3:
            return {TickedBoxes(model, BoxArray::Netscape, 1, 6), 6};
        case 4:
            return {all(BoxArray::Windows),
                    model.Count(BoxArray::Windows) - (model.recycleOk ? 0 : 1)};
        case 5: {
            const std::string defaultCaption =
                Trim(ctx.language.Message(kMsgOwnFolderDefault)) + " ";
            int counted = 0;
            for (const ActionBox& box : model.Boxes(BoxArray::Own))
                if (box.caption != defaultCaption + std::to_string(box.index)) ++counted;
            return {all(BoxArray::Own), counted};
        }
        case 6:
            return {all(BoxArray::Office),
                    model.Count(BoxArray::Office) - (model.lastUsedOk ? 0 : 1)};
        case 7:
            return {TickedBoxes(model, BoxArray::Multimedia, 1, 4), 4};
        case 8:
            return {all(BoxArray::Progs), model.Count(BoxArray::Progs)};
        default:
            return {BoxesInCategory(model, category, true),
                    BoxesInCategory(model, category, false)};
    }
}

void TickRange(Context& ctx, BoxArray array, int first, int last, bool ticked) {
    for (int i = first; i <= last && i <= ctx.actions.Count(array); ++i)
        SetTick(ctx, array, i, ticked);
}

void ToggleCategoryBoxes(Context& ctx, int category, bool ticked) {
    ClearingModel& model = ctx.actions;
    switch (category) {
        case 1:
            TickRange(ctx, BoxArray::IE, 1, 5, ticked);
            if (model.indexDatPossible && ctx.menu.indexDat != ticked) ToggleIndexDat(ctx);
            break;
        case 2:
            TickRange(ctx, BoxArray::Opera, 1, 5, ticked);
            break;
        case 3:
            TickRange(ctx, BoxArray::Netscape, 1, 6, ticked);
            break;
        case 4:
            if (model.recycleOk) TickRange(ctx, BoxArray::Windows, 1, 1, ticked);
            TickRange(ctx, BoxArray::Windows, 2, model.Count(BoxArray::Windows), ticked);
            break;
        case 5:
            for (int n = 1; n <= 4; ++n)
                if (model.OwnFolderSet(n)) TickRange(ctx, BoxArray::Own, n, n, ticked);
            TickRange(ctx, BoxArray::Own, 5, model.Count(BoxArray::Own), ticked);
            break;
        case 6:
            TickRange(ctx, BoxArray::Office, 1, 6, ticked);
            if (model.lastUsedOk) TickRange(ctx, BoxArray::Office, 7, 7, ticked);
            break;
        case 7:
            TickRange(ctx, BoxArray::Multimedia, 1, 5, ticked);
            break;
        case 8:
            TickRange(ctx, BoxArray::Progs, 1, model.Count(BoxArray::Progs), ticked);
            break;
        default:
            for (const ActionBox& box : model.Boxes(BoxArray::PlugIns))
                if (box.category == category && box.visible)
                    SetTick(ctx, BoxArray::PlugIns, box.index, ticked);
            break;
    }
}

/// The state a double-click gives a category.
bool ToggledState(Context& ctx, int category) {
    const ClearingModel& model = ctx.actions;
    switch (category) {
        case 1:
            return !model.Ticked(BoxArray::IE, 1);
        case 2:
            return !model.Ticked(BoxArray::Opera, 1);
        case 3:
            return !model.Ticked(BoxArray::Netscape, 1);
        case 4:
            return !model.Ticked(BoxArray::Windows, 2);
        case 5:
            return CategoryTicks(ctx, 5).first == 0;
        case 6:
            return !model.Ticked(BoxArray::Office, 1);
        case 7:
            return !model.Ticked(BoxArray::Multimedia, 1);
        case 8:
            return !model.Ticked(BoxArray::Progs, 1);
        default:
            return GetCategoryColor(ctx, category) == ListColour::WindowText;
    }
}

}  // namespace

void FillListbox(Context& ctx, bool firstLoad) {
    ClearingModel& model = ctx.actions;
    auto& list = model.categoryList;
    if (firstLoad) {
        list.clear();
        for (int category = 1; category <= kPlugInCategory; ++category)
            list.push_back({category, ctx.language.Message(kFirstCategoryMessage + category - 1)});
        int category = kPlugInCategory;
        for (const std::string& group : model.plugInGroups) list.push_back({++category, group});
        if (BoxesInCategory(model, kPlugInCategory, false) == 0 &&
            list.size() > static_cast<std::size_t>(kPlugInCategory))
            list.erase(list.begin() + (kPlugInCategory - 1));
    } else {
        for (CategoryEntry& entry : list)
            if (entry.category <= kPlugInCategory)
                entry.text = ctx.language.Message(kFirstCategoryMessage + entry.category - 1);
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
        ExpandMessage(ctx.language.Message(ticked ? kMsgCategoryTicked : kMsgCategoryUnticked),
                      {{"$Text$", text}}));
}

}  // namespace kw
