#pragma once
// The user interface of the desktop: Qt message boxes and dialogs, the folder chooser, the SHIFT
// key, repainting during long work and the notification-area icon of an unattended run.

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/FileSystem.h"
#include "session/UserInterface.h"

class QSystemTrayIcon;
class QWidget;

namespace kw {
class Language;
}

namespace kw::ui {

class QtUserInterface : public UserInterface {
  public:
    /// `files` turns the chooser's folders into Windows paths and back.
    explicit QtUserInterface(platform::FileSystem& files);
    ~QtUserInterface() override;

    /// The window that dialogs are centred over (none: the screen).
    void SetOwner(QWidget* owner) { owner_ = owner; }
    /// Called before pending events run, so that the window shows the newest state.
    void SetBeforeEvents(std::function<void()> hook) { beforeEvents_ = std::move(hook); }
    /// The language whose "Ja" and "Nein" the yes/no buttons show (German without one).
    void SetLanguage(const Language* language) { language_ = language; }

    void ShowMessage(std::string_view text, std::string_view title, MessageKind kind) override;
    Answer AskYesNo(std::string_view text, std::string_view title) override;
    std::string ChooseFolder(std::string_view startFolder, std::string_view title) override;
    /// During a run the user's input runs with the other events: the run's input gate
    /// (RunInputGate) lets only the button "Abbrechen" have it.
    void SetRunInput(bool gated) { runInput_ = gated; }
    /// Lets the window repaint, at most every few hundredths of a second; input waits until the
    /// work is done (outside a run's input gate), so that nothing can start a second run.
    void ProcessPendingEvents() override;
    bool IsShiftHeld() override;
    /// In the owner's font (the application's without an owner).
    double TextWidth(std::string_view text) override;
    Answer AskWithOptOut(const OptOutPrompt& prompt, bool& optOut) override;
    void ShowBackgroundRun(bool running) override;
    bool ShowsWindows() const override { return true; }
    void Beep() override;

  private:
    QWidget* Owner() const;
    std::string AnswerCaption(int message) const;

    platform::FileSystem& files_;
    QPointer<QWidget> owner_;
    std::function<void()> beforeEvents_;
    const Language* language_ = nullptr;
    QElapsedTimer sinceEvents_;
    bool runInput_ = false;
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
};

}  // namespace kw::ui
