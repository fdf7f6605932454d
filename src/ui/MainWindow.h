#pragma once
// The main window `frmKehrwisch`: a view of the core model. Every user action calls the core
// operation behind it and then renews the widgets from the model (`Refresh`).

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "run/CommandLine.h"
#include "run/Toolbar.h"
#include "ui/PreviewWindow.h"

class QCheckBox;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace kw {
struct Context;
struct UpdateWindowModel;
}  // namespace kw

namespace kw::ui {

class ChoicePanel;
class MainMenus;
class RunInputGate;
class RunStatusRow;

class QtUserInterface;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// `ui` is the desktop interface the core talks through, when it is one (it then repaints
    /// the window during a run); tests pass none.
    MainWindow(Context& ctx, CommandLine commandLine, QtUserInterface* ui = nullptr);
    ~MainWindow() override;

    /// The interactive start: height, position, splitter and the choice as the settings keep
    /// them; then shows the window.
    void ShowAtStart();
    /// Renews every widget from the model.
    void Refresh();
    /// A later start wanted the window: shown, raised and active (also from the taskbar).
    void BringToFront();

    PreviewWindow* Preview() const { return preview_; }
    bool Running() const { return running_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Command = std::function<void()>;

    void BuildBody();
    void BuildToolbar();
    void DefineCommands();
    void Define(const std::string& control, int index, Command command);
    void Choose(const std::string& control, int index, const QString& caption);
    void LayoutBody();
    /// The window is at least as wide as the longest caption of the current language, the
    /// category names and the report's columns need; it keeps the designed proportions.
    void FitWidth();
    long ExtraHeight() const;
    int MinimumWindowHeight() const;

    void SyncMenus();
    /// The menu "Sprache" lists the language files found at start.
    void SyncLanguageMenu();
    void SyncToolbar();
    void SyncList();
    void SyncPanels();
    void SyncReport();
    ChoicePanel* PanelOf(int category);

    void RunClearingClicked();
    void RunPreviewClicked();
    void BeginRun();
    void EndRun();
    void OpenLogFile(bool errorLog);
    /// Opens a file with the desktop's program for it ("Open" verb).
    void OpenInDesktop(const std::string& path);
    /// "PlugIns auswählen": the list window in plug-in mode, then the new plug-in boxes.
    void OpenPlugInList();
    /// The list window in own-folder mode; "Zurücksetzen" removes the ticked folders.
    void OpenOwnList();
    /// The cookie keep list of the cleaner of this array; without a chosen profile to list
    /// the cookies of, the hint and its profile window instead.
    void OpenCookieList(std::string_view arrayName);
    /// The profile window of the cleaner of this array ("frm" and its name as object name);
    /// nothing when no wired cleaner of that name has profiles.
    void OpenProfileList(std::string_view arrayName);
    /// The update window, modal; `load` runs its check first. A downloaded program setup ends
    /// the program afterwards.
    void ShowUpdateWindow(UpdateWindowModel& model, bool load);

    Context& ctx_;
    CommandLine commandLine_;
    QtUserInterface* ui_;
    MainMenus* menus_ = nullptr;
    std::map<std::pair<std::string, int>, Command> commands_;
    std::array<QAction*, kToolbarButtonCount> toolButtons_{};
    QToolBar* toolbar_ = nullptr;

    QWidget* body_ = nullptr;
    QFrame* outerFrame_ = nullptr;
    QListWidget* list_ = nullptr;
    std::map<int, ChoicePanel*> panels_;
    QFrame* splitter_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QFrame* bottomBar_ = nullptr;
    QCheckBox* clearAll_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    RunStatusRow* runStatus_ = nullptr;
    std::unique_ptr<RunInputGate> runInputGate_;
    QPointer<PreviewWindow> preview_;

    unsigned shownReportRevision_ = ~0u;
    int reportWidth_ = 0;  ///< what the report's widest line with columns needs
    int dragStartY_ = -1;
    long dragStartTop_ = 0;
    bool started_ = false;  ///< shown once: resizing now stores the size
    bool running_ = false;
    bool exited_ = false;
};

}  // namespace kw::ui
