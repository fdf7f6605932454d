/*
 * Keeps the registered box-array declarations by address and hands out their positions as BoxArray
 * ids. After each registration it rebuilds both the category order and the flat list of actions.
 * Arrays whose groups follow go after all others, and a category is a position in that order, from
 * 1. Lookups by box, code and category all run over these rebuilt lists.
 */
#include "session/ActionTable.h"

#include <algorithm>

#include "text/TextCodec.h"

namespace kw {
namespace {

// BoxArray ids are indexes into declarations_.
int Id(BoxArray array) { return static_cast<int>(array); }

}  // namespace

void ActionTable::Clear() {
    declarations_.clear();
    order_.clear();
    actions_.clear();
}

BoxArray ActionTable::Register(const BoxArrayDeclaration& declaration) {
    // A declaration already registered at the same address keeps its id and changes nothing.
    if (const auto known = Find(declaration)) return *known;
    const auto array = static_cast<BoxArray>(declarations_.size());
    // Only the address is kept, so the declaration and its rows must outlive the table or a Clear.
    declarations_.push_back(&declaration);
    Order();
    return array;
}

void ActionTable::Order() {
    order_.clear();
    // Two passes: first the arrays without following groups, then those with them, each in
    // registration order. E.g. ie, plug-ins (groups follow) and opera, registered in that order,
    // give ie category 1, opera 2 and plug-ins 3.
    for (const bool last : {false, true})
        for (std::size_t id = 0; id < declarations_.size(); ++id)
            if (declarations_[id]->groupsFollow == last)
                order_.push_back(static_cast<BoxArray>(id));
    actions_.clear();
    for (const BoxArray array : order_)
        for (const BoxRow& row : Declaration(array).rows) actions_.push_back({row, array});
}

std::optional<BoxArray> ActionTable::Find(const BoxArrayDeclaration& declaration) const {
    const auto at = std::find(declarations_.begin(), declarations_.end(), &declaration);
    if (at == declarations_.end()) return std::nullopt;
    return static_cast<BoxArray>(at - declarations_.begin());
}

const BoxArrayDeclaration& ActionTable::Declaration(BoxArray array) const {
    // at throws for an id that was never handed out, kUnregisteredArray included.
    return *declarations_.at(static_cast<std::size_t>(Id(array)));
}

int ActionTable::CategoryOf(BoxArray array) const {
    const auto at = std::find(order_.begin(), order_.end(), array);
    // An array that is not registered gets 0.
    return at == order_.end() ? 0 : static_cast<int>(at - order_.begin()) + 1;
}

std::optional<BoxArray> ActionTable::ArrayOfCategory(int category) const {
    // Numbers above LastCategory belong to groups and show no array.
    if (category < 1 || category > LastCategory()) return std::nullopt;
    return order_[static_cast<std::size_t>(category - 1)];
}

const ActionSpec* ActionTable::FindActionOfBox(BoxArray array, int index) const {
    const ActionSpec* found = nullptr;
    for (const ActionSpec& action : actions_) {
        if (action.array != array) continue;
        if (action.index == index) return &action;
        // Failing an exact match, the last group row before the index in that array answers: with
        // a group at box 5, box 7 gets box 5's action.
        if (action.group && action.index < index) found = &action;
    }
    return found;
}

const ActionSpec* ActionTable::FindActionByCode(std::string_view code) const {
    const std::string upper = UpperCase(code);
    // Only the searched code is upper-cased, so declared codes must be upper-case to be found;
    // rows without a code never match.
    for (const ActionSpec& action : actions_)
        if (!action.code.empty() && action.code == upper) return &action;
    return nullptr;
}

std::vector<std::string_view> ActionTable::HelpCodeOrder() const {
    std::vector<std::string_view> codes;
    for (const BoxArray array : order_)
        for (std::string_view code : Declaration(array).helpCodes) codes.push_back(code);
    return codes;
}

const BoxRow* FindRow(const BoxArrayDeclaration& declaration, int index) {
    for (const BoxRow& row : declaration.rows)
        if (row.index == index) return &row;
    return nullptr;
}

}  // namespace kw
