#pragma once
// A user interface that says nothing and answers No: benchmarks time the work, not the talk.

#include <string>
#include <string_view>

#include "session/UserInterface.h"

class SilentUserInterface : public kw::UserInterface {
  public:
    void ShowMessage(std::string_view, std::string_view, kw::MessageKind) override {}
    kw::Answer AskYesNo(std::string_view, std::string_view) override { return kw::Answer::No; }
    std::string ChooseFolder(std::string_view, std::string_view) override { return ""; }
    void ProcessPendingEvents() override {}
    bool IsShiftHeld() override { return false; }
};
