#pragma once
// The sequence a hive key keeps its subkeys and values in.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kw::platform {

/// A vector with one gap of unused slots that stays where the last change was made: a change
/// costs the distance from the previous one, so a pass that inserts or erases at positions that
/// only grow (or only shrink) costs time in proportion to the entries, where a plain vector
/// shifts the whole tail on every change. The registry's users erase entry 0 again and again
/// while enumerating, and a deletion by pattern erases the matching entries of a key in order
/// while the others stay in front of them; reading a hive appends in order.
template <class T>
class EntryList {
  public:
    std::size_t size() const { return items_.size() - GapSize(); }
    bool empty() const { return size() == 0; }
    T& operator[](std::size_t i) { return items_[Slot(i)]; }
    const T& operator[](std::size_t i) const { return items_[Slot(i)]; }

    void Insert(std::size_t i, T item) {
        if (GapSize() == 0)
            OpenGap(i);
        else
            MoveGap(i);
        items_[gapBegin_++] = std::move(item);
    }

    void Erase(std::size_t i) {
        MoveGap(i);
        items_[gapEnd_++] = T();  // what the entry held goes now
        if (empty()) {
            items_.clear();
            gapBegin_ = gapEnd_ = 0;
        } else if (GapSize() >= 16 && GapSize() >= 2 * size()) {
            // Free the slots once they outnumber the entries: each erase pays for its share.
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(gapBegin_),
                         items_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
            gapEnd_ = gapBegin_;
        }
    }

  private:
    std::size_t GapSize() const { return gapEnd_ - gapBegin_; }
    std::size_t Slot(std::size_t i) const { return i < gapBegin_ ? i : i + GapSize(); }
    auto At(std::size_t slot) { return items_.begin() + static_cast<std::ptrdiff_t>(slot); }

    // Moves the entries between the gap and entry i to the gap's other side.
    void MoveGap(std::size_t i) {
        if (GapSize() == 0) {
            gapBegin_ = gapEnd_ = i;  // nothing to move (and no entry moved onto itself)
        } else if (i < gapBegin_) {
            std::move_backward(At(i), At(gapBegin_), At(gapEnd_));
            gapEnd_ -= gapBegin_ - i;
            gapBegin_ = i;
        } else if (i > gapBegin_) {
            std::move(At(gapEnd_), At(gapEnd_ + (i - gapBegin_)), At(gapBegin_));
            gapEnd_ += i - gapBegin_;
            gapBegin_ = i;
        }
    }

    // A gap at entry i with room for a quarter more entries, so that growing costs one shift of
    // the tail per quarter, not per entry.
    void OpenGap(std::size_t i) {
        const std::size_t room = std::max<std::size_t>(4, size() / 4);
        const std::size_t oldSize = items_.size();
        items_.resize(oldSize + room);
        std::move_backward(At(i), At(oldSize), items_.end());
        gapBegin_ = i;
        gapEnd_ = i + room;
    }

    std::vector<T> items_;
    std::size_t gapBegin_ = 0;  // items_[gapBegin_, gapEnd_) are unused slots
    std::size_t gapEnd_ = 0;
};

}  // namespace kw::platform
