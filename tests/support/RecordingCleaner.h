#pragma once
// A cleaner that only writes down which of its boxes a run handed it ("win 2"), and can stand
// for any array.

#include <string>
#include <vector>

#include "cleaners/Cleaner.h"
#include "session/Session.h"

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
    void MigrateSettings(Session& session) override {
        migratedInIniMode.push_back(session.store.iniMode);
    }

    bool allowClearAll = true;
    std::vector<bool> migratedInIniMode;  ///< per call of MigrateSettings: the store mode then

  private:
    BoxArray array_;
    std::vector<std::string>& calls_;
};

}  // namespace kw::test
