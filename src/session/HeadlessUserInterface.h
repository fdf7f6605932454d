#pragma once
// The user interface without a display: messages go to standard error, questions are answered
// "Nein" (which deletes nothing), there is no folder chooser and SHIFT is never held.

#include <ostream>

#include "session/UserInterface.h"

namespace kw {

class HeadlessUserInterface : public UserInterface {
  public:
    explicit HeadlessUserInterface(std::ostream& out) : out_(out) {}

    void ShowMessage(std::string_view text, std::string_view title, MessageKind kind) override;
    Answer AskYesNo(std::string_view text, std::string_view title) override;
    std::string ChooseFolder(std::string_view startFolder, std::string_view title) override;
    void ProcessPendingEvents() override {}
    bool IsShiftHeld() override { return false; }

  private:
    void Write(std::string_view title, std::string_view text);

    std::ostream& out_;
};

}  // namespace kw
