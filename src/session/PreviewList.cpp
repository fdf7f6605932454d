/*
 * Collects preview entries into groups. Add opens a new group whenever the current heading differs
 * from the last group's heading. Every change to the groups, including Clear, raises the Revision
 * counter.
 */
#include "session/PreviewList.h"

namespace kw {

void PreviewList::Clear() {
    groups_.clear();
    lastHeading_.clear();
    lastEntry_.clear();
    haveGroup_ = false;
    ++revision_;
}

void PreviewList::Add(const std::string& entry) {
    if (!haveGroup_ || heading_ != lastHeading_) {
        groups_.push_back(Group{heading_, {}});
        lastHeading_ = heading_;
        haveGroup_ = true;
        ++revision_;
    }
    Group& group = groups_.back();
    if (entry.empty()) return;
    // lastEntry_ carries over across groups, but the first entry of a fresh group is always added
    // because the emptiness check comes first.
    if (!group.entries.empty() && entry == lastEntry_) return;
    group.entries.push_back(entry);
    lastEntry_ = entry;
    ++revision_;
}

}  // namespace kw
