/*
 * Tests whether any box of the selection carries the action index, by a linear scan.
 */
#include <algorithm>

#include "cleaners/Cleaner.h"

namespace kw {

bool Selection::Has(int index) const {
    return std::any_of(boxes.begin(), boxes.end(),
                       [index](const ActionBox* box) { return box->index == index; });
}

}  // namespace kw
