#pragma once
// A list of texts with a tick box each, as the program's list windows show them: ticking, the
// counter, the search, the current item and the apply button's state. The windows add what
// their items are and what applying stores.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kw {

class CheckList {
  public:
    struct Item {
        std::string text;
        bool ticked = false;
    };

    const std::vector<Item>& Items() const { return items_; }
    /// Appends an item unless the list already holds its text (`ListHolds`).
    void AddUnlessHeld(std::string text, bool ticked);
    void Add(std::string text, bool ticked);
    void Remove(std::size_t index);
    void SetText(std::size_t index, std::string text);

    /// A click on an item's box: sets its tick, makes it current and enables applying.
    void SetTicked(std::size_t index, bool ticked);
    /// A tick set for the user (the plug-in check): enables applying, makes no item current.
    void SetTickedForUser(std::size_t index, bool ticked);
    /// "+" and "-": every item at once; enables applying.
    void TickAll(bool ticked);
    std::size_t TickedCount() const;
    /// ticked & " / " & total.
    std::string CounterText() const;

    /// The current item; making one current counts as a click.
    std::optional<std::size_t> Current() const { return current_; }
    void SetCurrent(std::optional<std::size_t> index);
    /// The item scrolled to the top by the last search.
    std::size_t TopIndex() const { return top_; }

    bool ApplyEnabled() const { return applyEnabled_; }
    /// After loading or applying: no current item, nothing to apply.
    void ResetApply();

    /// A change of the search text; disables "Weitersuchen".
    void SetSearchText(std::string text);
    /// "Suchen": the first item containing the search text (in lower case); true when found.
    bool Search();
    /// "Weitersuchen": the same from the item after the current one.
    bool SearchNext();
    bool SearchNextEnabled() const { return searchNextEnabled_; }

  private:
    bool FindFrom(std::size_t start);

    std::vector<Item> items_;
    std::vector<std::string> keys_;  ///< the items' texts upper-cased, for the prefix search
    std::optional<std::size_t> current_;
    std::size_t top_ = 0;
    bool applyEnabled_ = false;
    std::string searchText_;
    bool searchNextEnabled_ = false;
};

}  // namespace kw
