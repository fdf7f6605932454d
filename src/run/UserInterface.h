#pragma once
// Everything the core says to or asks of the user goes through this interface. The window
// implements it with Qt dialogs; the headless one writes to standard error and, where it must
// ask and cannot, takes the answer that deletes nothing.

#include <string>
#include <string_view>

namespace kw {

enum class MessageKind { Information, Exclamation, Critical };
enum class Answer { Yes, No };

class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual void ShowMessage(std::string_view text, std::string_view title, MessageKind kind) = 0;
    virtual Answer AskYesNo(std::string_view text, std::string_view title) = 0;
    /// The chosen folder as a Windows path, or "" when the user cancels.
    virtual std::string ChooseFolder(std::string_view startFolder, std::string_view title) = 0;
    /// Lets pending window events run during long work (repaint, cancel buttons).
    virtual void ProcessPendingEvents() = 0;
    /// Whether the user holds SHIFT down now (never, headless).
    virtual bool IsShiftHeld() = 0;
};

}  // namespace kw
