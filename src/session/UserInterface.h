#pragma once
// Everything the core says to or asks of the user goes through this interface. The window
// implements it with Qt dialogs; the headless one writes to standard error and, where it must
// ask and cannot, takes the answer that deletes nothing.

#include <string>
#include <string_view>

namespace kw {

enum class MessageKind { Information, Exclamation, Critical };
enum class Answer { Yes, No };

/// A hint or question with the box "Diese Meldung nicht mehr zeigen".
struct OptOutPrompt {
    std::string_view text;
    std::string_view title;
    std::string_view yesCaption;         ///< "Ja", or "OK" for a hint
    std::string_view noCaption;          ///< "" for a hint with one button
    std::string_view optOutCaption;      ///< the caption of the box
    Answer defaultAnswer = Answer::Yes;  ///< what Enter answers; a question before deleting: No
};

class UserInterface {
  public:
    virtual ~UserInterface() = default;
    virtual void ShowMessage(std::string_view text, std::string_view title, MessageKind kind) = 0;
    virtual Answer AskYesNo(std::string_view text, std::string_view title) = 0;
    /// The chosen folder as a Windows path, or "" when the user cancels.
    virtual std::string ChooseFolder(std::string_view startFolder, std::string_view title) = 0;
    /// The width of a text in the main window's font; headless: one per character.
    virtual double TextWidth(std::string_view text) {
        double characters = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++characters;
        return characters;
    }
    /// Lets pending window events run during long work (repaint, cancel buttons).
    virtual void ProcessPendingEvents() = 0;
    /// Whether the user holds SHIFT down now (never, headless).
    virtual bool IsShiftHeld() = 0;
    /// How many formats the clipboard holds (`CountClipboardFormats`); 0 without a desktop
    /// clipboard, as headless.
    virtual int CountClipboardFormats() { return 0; }
    /// Empties the clipboard; false when it could not be opened.
    virtual bool EmptyClipboard() { return true; }
    /// An unattended run starts (true) or ends (false); a desktop shows a sign of it in the
    /// notification area.
    virtual void ShowBackgroundRun(bool /*running*/) {}
    /// Whether windows can be shown (a display): without one nobody sees a window, and what it
    /// would show goes to standard error instead.
    virtual bool ShowsWindows() const { return false; }
    /// The system's beep (none without a display).
    virtual void Beep() {}
    /// Shows the prompt; `optOut` tells whether its box was ticked. A hint answers Yes.
    virtual Answer AskWithOptOut(const OptOutPrompt& prompt, bool& optOut) {
        optOut = false;
        if (prompt.noCaption.empty()) {
            ShowMessage(prompt.text, prompt.title, MessageKind::Information);
            return Answer::Yes;
        }
        return AskYesNo(prompt.text, prompt.title);
    }
};

}  // namespace kw
