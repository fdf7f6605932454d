/*
 * Keeps two parallel vectors, the items and their upper-cased texts, which every add, remove and
 * text change updates together so that index i names the same item in both. Ticking, making an
 * item current and finding a search match enable the apply button until ResetApply. Searches also
 * move the current item and the top index.
 */
#include "cleaners/CheckList.h"

#include "text/TextCodec.h"

namespace kw {

void CheckList::Add(std::string text, bool ticked) {
    keys_.push_back(UpperCase(text));
    items_.push_back({std::move(text), ticked});
}

void CheckList::AddUnlessHeld(std::string text, bool ticked) {
    const std::string key = UpperCase(text);
    // The new text is skipped when any held text, upper-cased, begins with it: with "COOKIE A"
    // held, adding "cookie" adds nothing.
    for (const std::string& held : keys_)
        if (held.starts_with(key)) return;
    Add(std::move(text), ticked);
}

void CheckList::Remove(std::size_t index) {
    if (index >= items_.size()) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    // The current index keeps pointing at the same item: removing that item clears it, and
    // removing an item before it shifts it down by one.
    if (!current_) return;
    if (*current_ == index)
        current_.reset();
    else if (*current_ > index)
        --*current_;
}

void CheckList::SetText(std::size_t index, std::string text) {
    if (index >= items_.size()) return;
    keys_[index] = UpperCase(text);
    items_[index].text = std::move(text);
}

void CheckList::SetTicked(std::size_t index, bool ticked) {
    if (index >= items_.size()) return;
    items_[index].ticked = ticked;
    SetCurrent(index);
}

void CheckList::SetTickedForUser(std::size_t index, bool ticked) {
    if (index >= items_.size()) return;
    items_[index].ticked = ticked;
    applyEnabled_ = true;
}

void CheckList::TickAll(bool ticked) {
    for (Item& item : items_) item.ticked = ticked;
    applyEnabled_ = true;
}

std::size_t CheckList::TickedCount() const {
    std::size_t count = 0;
    for (const Item& item : items_) count += item.ticked ? 1 : 0;
    return count;
}

std::string CheckList::CounterText() const {
    return std::to_string(TickedCount()) + " / " + std::to_string(items_.size());
}

void CheckList::SetCurrent(std::optional<std::size_t> index) {
    if (!index || *index >= items_.size()) return;
    current_ = index;
    applyEnabled_ = true;
}

void CheckList::ResetApply() {
    current_.reset();
    applyEnabled_ = false;
}

void CheckList::SetSearchText(std::string text) {
    searchText_ = std::move(text);
    searchNextEnabled_ = false;
}

bool CheckList::Search() {
    if (!FindFrom(0)) return false;
    searchNextEnabled_ = true;
    return true;
}

// With no current item the search starts again from the first item.
bool CheckList::SearchNext() { return FindFrom(current_ ? *current_ + 1 : 0); }

bool CheckList::FindFrom(std::size_t start) {
    if (searchText_.empty()) return false;
    // Found without regard to case.
    const std::string wanted = UpperCase(searchText_);
    for (std::size_t i = start; i < items_.size(); ++i) {
        // A key that contains the upper-cased search text anywhere counts as a match, so the
        // comparison ignores case.
        if (keys_[i].find(wanted) == std::string::npos) continue;
        SetCurrent(i);
        top_ = i;
        return true;
    }
    return false;
}

}  // namespace kw
