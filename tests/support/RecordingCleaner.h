#pragma once
// A cleaner that only writes down which of its boxes a run handed it ("win 2"), and can stand
// for any array: it declares the array it is given.

#include <string>
#include <vector>

#include "cleaners/Cleaner.h"
#include "session/Session.h"

namespace kw::test {

class RecordingCleaner : public Cleaner {
  public:
    RecordingCleaner(const BoxArrayDeclaration& boxes, std::vector<std::string>& calls)
        : boxes_(boxes), calls_(calls) {}

    const BoxArrayDeclaration& Boxes() const override { return boxes_; }
    void DecideAvailability(Session&, std::span<ActionBox>) override {}
    void Run(Session&, const Selection& selection) override {
        for (const ActionBox* box : selection.boxes)
            calls_.push_back(std::string(boxes_.name) + " " + std::to_string(box->index));
    }
    bool AllowClearAll(Session&) override { return allowClearAll; }
    void MigrateSettings(Session& session) override {
        migratedInIniMode.push_back(session.store.iniMode);
    }

    bool allowClearAll = true;
    std::vector<bool> migratedInIniMode;  ///< per call of MigrateSettings: the store mode then

  private:
    const BoxArrayDeclaration& boxes_;
    std::vector<std::string>& calls_;
};

}  // namespace kw::test
