#pragma once
// A cleaner that only writes down which of its boxes a run handed it ("win 2"), and can stand
// for any array.

#include <string>
#include <vector>

#include "cleaners/Cleaner.h"

namespace kw::test {

class RecordingCleaner : public Cleaner {
  public:
    RecordingCleaner(BoxArray array, std::vector<std::string>& calls)
        : array_(array), calls_(calls) {}

    BoxArray Array() const override { return array_; }
    void DecideAvailability(Session&, std::span<ActionBox>) override {}
    void Run(Session&, const Selection& selection) override {
        for (const ActionBox* box : selection.boxes)
            calls_.push_back(std::string(ArrayName(array_)) + " " + std::to_string(box->index));
    }
    bool AllowClearAll(Session&) override { return allowClearAll; }

    bool allowClearAll = true;

  private:
    BoxArray array_;
    std::vector<std::string>& calls_;
};

}  // namespace kw::test
