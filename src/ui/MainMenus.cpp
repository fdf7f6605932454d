/*
 * Builds the main window's menu bar from a flat table read in order, in which each item's depth
 * says which of the menus opened so far it belongs to. Every built entry is recorded under its
 * control name and index, so the window can look it up to tick, enable or hide it. Choosing an
 * entry emits Chosen with that pair, and the window maps the pair to a command. Captions come
 * later from ApplyCaptions, and SetLanguages refills the language menu whenever its list changes.
 */
#include "ui/MainMenus.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>

#include "session/Language.h"
#include "ui/QtText.h"

namespace kw::ui {
namespace {

enum class Kind { Menu, Entry, Check, Radio, Separator };

// One row of the menu table; index tells apart the members of an entry array and is 0 for a single
// entry.
struct Item {
    Kind kind;
    const char* control;
    int index;
    int depth;  ///< 0: on the menu bar; 1: in a menu; 2: in a submenu; 3: deeper
    const char* shortcut = "";
};

// clang-format off
constexpr Item kTree[] = {
    {Kind::Menu, "mndatei", 0, 0},
    {Kind::Entry, "mnSpeichern", 0, 1, "Ctrl+S"},
    {Kind::Entry, "mnSaveFormPosition", 0, 1},
    {Kind::Check, "mnSaveOnExit", 0, 1},
    {Kind::Entry, "mnSaveIni", 0, 1},
    {Kind::Entry, "mnSaveToRegistry", 0, 1},
    {Kind::Separator, "", 0, 1},
    {Kind::Entry, "mnbeenden", 0, 1},
    {Kind::Menu, "mnAuswahl", 0, 0},
    {Kind::Entry, "mnAll", 0, 1, "Ctrl+A"},
    {Kind::Entry, "mnNone", 0, 1, "Ctrl+K"},
    {Kind::Check, "mnDisableClearOptions", 0, 1},
    {Kind::Menu, "mnExtras", 0, 0},
    {Kind::Entry, "mnAutoLink", 0, 1},
    {Kind::Menu, "mnIEList", 0, 1},
    {Kind::Entry, "mnCookies", 0, 2},
    {Kind::Check, "mnIEOffline", 0, 2},
    {Kind::Check, "mnClearIndexDat", 0, 2},
    {Kind::Check, "mnAutoCompletePW", 0, 2},
    {Kind::Check, "mnNoDeleteLowTemp", 0, 1},
    {Kind::Entry, "mnOperaList", 0, 1},
    {Kind::Menu, "mnNetscapeList", 0, 1},
    {Kind::Entry, "mnNetscapeProfiles", 0, 2},
    {Kind::Entry, "mnNetscapeCookies", 0, 2},
    {Kind::Menu, "mnChromiumList", 0, 1},
    {Kind::Entry, "mnChromiumProfiles", 0, 2},
    {Kind::Entry, "mnChromiumCookies", 0, 2},
    {Kind::Menu, "mnClearModList", 0, 1},
    {Kind::Radio, "mnClearMode", 1, 2},
    {Kind::Radio, "mnClearMode", 2, 2},
    {Kind::Radio, "mnClearMode", 3, 2},
    {Kind::Menu, "mnClearModSecureCountList", 0, 2},
    {Kind::Radio, "mnClearModSecureCount", 1, 3},
    {Kind::Radio, "mnClearModSecureCount", 2, 3},
    {Kind::Radio, "mnClearModSecureCount", 3, 3},
    {Kind::Menu, "mnPluginList", 0, 1},
    {Kind::Entry, "mnReadPlugIns", 0, 2},
    {Kind::Entry, "mnEditPlugIns", 0, 2},
    {Kind::Menu, "mnLogFileList", 0, 1},
    {Kind::Check, "mnLogFile", 0, 2},
    {Kind::Check, "mnErrorLogFile", 0, 2},
    {Kind::Check, "mnLogNew", 0, 2},
    {Kind::Entry, "mnLogFilesDelete", 0, 2},
    {Kind::Entry, "mnLogFileOpen", 1, 2},
    {Kind::Entry, "mnLogFileOpen", 2, 2},
    {Kind::Menu, "mnLanguageList", 0, 1},
    {Kind::Menu, "mnAutoUpdateInfoList", 0, 1},
    {Kind::Radio, "mnAutoUpdateInfo", 1, 2},
    {Kind::Radio, "mnAutoUpdateInfo", 2, 2},
    {Kind::Radio, "mnAutoUpdateInfo", 3, 2},
    {Kind::Check, "mnShutDown", 0, 1},
    {Kind::Menu, "mnOwnList", 0, 0},
    {Kind::Entry, "mnOwnNew", 0, 1, "Ctrl+W"},
    {Kind::Entry, "mnOwnClearList", 0, 1, "Ctrl+Z"},
    {Kind::Entry, "mnOwnFilter", 0, 1, "Ctrl+F"},
    {Kind::Menu, "mnInfoLine", 0, 0},
    {Kind::Entry, "mnhinweis", 0, 1},
    {Kind::Entry, "mnInfo", 0, 1},
};
// clang-format on

QString ObjectName(const std::string& control, int index) {
    // Index 0 gives the bare control name and any other index is appended, e.g. "mnClearMode" 2
    // becomes "mnClearMode2".
    return index == 0 ? Q(control) : Q(control) + QString::number(index);
}

}  // namespace

MainMenus::MainMenus(QMainWindow& window) : QObject(&window) {
    // Works as a stack: entry k is the menu opened last at depth k, so open.back() is the parent
    // for the next item one level deeper.
    std::vector<QMenu*> open;  // the menu of each depth being filled
    QActionGroup* radios = nullptr;
    std::string radioControl;
    for (const Item& item : kTree) {
        // Cutting the stack to the item's depth closes every deeper menu; e.g. "mnNoDeleteLowTemp"
        // at depth 1 follows depth-2 items of "mnIEList", and the resize drops "mnIEList" so the
        // entry lands in "mnExtras". An item's depth may be at most one more than that of the
        // latest menu before it.
        open.resize(static_cast<std::size_t>(item.depth));
        // Depth-0 items have no parent menu; the Menu branch below puts them on the menu bar.
        QMenu* parent = item.depth == 0 ? nullptr : open.back();
        if (item.kind == Kind::Separator) {
            parent->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (item.kind == Kind::Menu) {
            QMenu* menu =
                parent ? parent->addMenu(QString()) : window.menuBar()->addMenu(QString());
            // The suffix keeps the submenu's name apart from its menuAction, which gets the bare
            // name below, so Action("mnClearModSecureCountList") finds the action that enables the
            // whole submenu.
            menu->setObjectName(ObjectName(item.control, 0) + QStringLiteral("Menu"));
            // Kept so that SetLanguages can refill this menu later.
            if (std::string_view(item.control) == "mnLanguageList") languages_ = menu;
            open.push_back(menu);
            action = menu->menuAction();
        } else {
            action = parent->addAction(QString());
            // Check and Radio items are both checkable; only plain entries are not.
            action->setCheckable(item.kind != Kind::Entry);
            if (*item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            if (item.kind == Kind::Radio) {
                // A new exclusive group starts whenever the radio control name changes, so
                // "mnClearMode" 1..3 and "mnClearModSecureCount" 1..3 tick independently even
                // though one set directly follows the other.
                if (!radios || radioControl != item.control) {
                    radios = new QActionGroup(this);
                    radioControl = item.control;
                }
                radios->addAction(action);
            }
            // Copies go into the lambda so that each entry reports its own name and index after
            // the loop has moved on.
            const std::string control = item.control;
            const int index = item.index;
            connect(action, &QAction::triggered, this,
                    [this, control, index] { emit Chosen(control, index, QString()); });
        }
        action->setObjectName(ObjectName(item.control, item.index));
        entries_.push_back({item.control, item.index, action});
    }
}

// Linear search; gives nullptr for a pair that was never built, e.g. "mnClearMode" with index 4.
QAction* MainMenus::Action(const std::string& control, int index) const {
    for (const Entry& entry : entries_)
        if (entry.control == control && entry.index == index) return entry.action;
    return nullptr;
}

void MainMenus::ApplyCaptions(const Language& language) {
    for (const Entry& entry : entries_) {
        // The hidden index.dat entry has no caption of its own: it is that of the box ie(6).
        const ControlKey key = entry.control == "mnClearIndexDat"
                                   ? ControlKey{"ie", 6}
                                   : ControlKey{entry.control, entry.index};
        entry.action->setText(Q(language.ControlText(key)));
    }
}

void MainMenus::SetLanguages(const std::vector<std::pair<std::string, bool>>& entries) {
    // An equal list leaves the menu alone, so each sync does not rebuild the actions and their
    // ticks.
    if (entries == languageEntries_) return;
    languageEntries_ = entries;
    languages_->clear();
    auto* group = new QActionGroup(languages_);
    int index = 0;
    for (const auto& [caption, ticked] : entries) {
        QAction* action = languages_->addAction(Q(caption));
        // Entries are numbered from 1 in list order; Chosen carries that number together with the
        // caption, which names the language.
        action->setObjectName(QStringLiteral("mnLanguage%1").arg(++index));
        action->setCheckable(true);
        action->setChecked(ticked);
        group->addAction(action);
        const QString text = Q(caption);
        connect(action, &QAction::triggered, this,
                [this, index, text] { emit Chosen("mnLanguage", index, text); });
    }
}

}  // namespace kw::ui
