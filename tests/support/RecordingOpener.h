#pragma once
// A desktop opener that records what it is handed and starts nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/DesktopOpener.h"

namespace kw::test {

class RecordingOpener : public platform::DesktopOpener {
  public:
    bool Open(std::string_view target) override {
        opened.emplace_back(target);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace kw::test
