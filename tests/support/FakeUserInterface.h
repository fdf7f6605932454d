#pragma once
// A user interface that records what the core says and answers from a script.

#include <deque>
#include <string>
#include <vector>

#include "session/UserInterface.h"

namespace kw::test {

class FakeUserInterface : public UserInterface {
  public:
    struct Message {
        std::string text, title;
        MessageKind kind;
    };
    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::deque<Answer> answers;       ///< next answers; No when empty
    std::deque<std::string> folders;  ///< next chosen folders; "" (cancel) when empty
    int pendingEventCalls = 0;
    bool shiftHeld = false;
    bool showsWindows = false;  ///< as with a display
    int beeps = 0;
    std::vector<Answer> questionDefaults;  ///< what Enter would answer, per opt-out question

    void ShowMessage(std::string_view text, std::string_view title, MessageKind kind) override {
        messages.push_back({std::string(text), std::string(title), kind});
    }
    Answer AskYesNo(std::string_view text, std::string_view) override {
        questions.emplace_back(text);
        if (answers.empty()) return Answer::No;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string ChooseFolder(std::string_view, std::string_view) override {
        if (folders.empty()) return "";
        std::string f = folders.front();
        folders.pop_front();
        return f;
    }
    void ProcessPendingEvents() override { ++pendingEventCalls; }
    bool IsShiftHeld() override { return shiftHeld; }
    bool ShowsWindows() const override { return showsWindows; }
    void Beep() override { ++beeps; }
    Answer AskWithOptOut(const OptOutPrompt& prompt, bool& optOut) override {
        if (!prompt.noCaption.empty()) questionDefaults.push_back(prompt.defaultAnswer);
        return UserInterface::AskWithOptOut(prompt, optOut);
    }
};

}  // namespace kw::test
