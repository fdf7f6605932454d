#pragma once
// The menu tree of the main window. Every entry is named by its control ("mnSpeichern", with an
// index for entry arrays such as "mnClearMode" 1..3) and takes its caption from the language.
// An entry is enabled only while the window has a command for it.

#include <QObject>
#include <QString>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace kw {
class Language;
}

namespace kw::ui {

class MainMenus : public QObject {
    Q_OBJECT
  public:
    explicit MainMenus(QMainWindow& window);

    /// The entry of a control (index 0 for a single entry), or nullptr.
    QAction* Action(const std::string& control, int index = 0) const;
    /// Gives every entry and submenu its caption.
    void ApplyCaptions(const Language& language);
    /// Replaces the entries of the menu "Sprache" (one per caption, the ticked one checked).
    void SetLanguages(const std::vector<std::pair<std::string, bool>>& entries);

  signals:
    /// An entry was chosen; for the menu "Sprache" `control` is "mnLanguage" and `caption` the
    /// entry's caption.
    void Chosen(const std::string& control, int index, const QString& caption);

  private:
    struct Entry {
        std::string control;
        int index;
        QAction* action;
    };
    QMenu* languages_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, bool>> languageEntries_;
};

}  // namespace kw::ui
