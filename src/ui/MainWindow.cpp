/*
 * Builds and drives the program's main window: a menu bar and toolbar whose entries all go through
 * Choose to a table of commands keyed by control name and index, a category list, choice panels, a
 * splitter and a report box. Each command or click changes the shared Context and then calls
 * Refresh, which reads captions, ticks, list rows, panels and report text back out of the Context
 * and lays out the body again. A clearing or preview run is enclosed in BeginRun and EndRun, which
 * refuse further commands, disable the buttons and show a status row under the report. Window
 * size, position and splitter top are held in the Context's placement, in twips.
 */
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "config/ConfigExport.h"
#include "config/ConfigStore.h"
#include "deletion/DeleteLogFiles.h"
#include "languages/LanguageChoice.h"
#include "plugins/PlugInFiles.h"
#include "run/CategoryList.h"
#include "run/Choice.h"
#include "run/Cleaners.h"
#include "run/ClearingRun.h"
#include "run/Context.h"
#include "run/KeepListStars.h"
#include "run/LanguageSwitch.h"
#include "run/OptionMenus.h"
#include "run/OwnFolders.h"
#include "run/PlugInBoxes.h"
#include "run/PreviewSession.h"
#include "run/Startup.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/RunLog.h"
#include "session/RunProgressText.h"
#include "session/RunStop.h"
#include "ui/AboutDialog.h"
#include "ui/ChoicePanel.h"
#include "ui/CookieListDialog.h"
#include "ui/HelpDialog.h"
#include "ui/Icons.h"
#include "ui/LinkDialog.h"
#include "ui/MainLayout.h"
#include "ui/MainMenus.h"
#include "ui/OperaProfileDialog.h"
#include "ui/OwnFilterDialog.h"
#include "ui/OwnListDialog.h"
#include "ui/PlugInListDialog.h"
#include "ui/PreviewWindow.h"
#include "ui/ProfileDialog.h"
#include "ui/QtText.h"
#include "ui/QtTranslation.h"
#include "ui/QtUserInterface.h"
#include "ui/ReportColumns.h"
#include "ui/RunInputGate.h"
#include "ui/RunStatusRow.h"
#include "ui/Twips.h"
#include "ui/UpdateWindow.h"
#include "update/UpdateWindowModel.h"

namespace kw::ui {
namespace {

/// The menu entry behind each toolbar button, from left to right.
constexpr std::pair<const char*, int> kToolbarEntries[kToolbarButtonCount] = {
    {"mnSaveFormPosition", 0},
    {"mnSpeichern", 0},
    {"mnOwnNew", 0},
    {"mnOwnClearList", 0},
    {"mnOwnFilter", 0},
    {"mnAutoLink", 0},
    {"mnLogFile", 0},
    {"mnErrorLogFile", 0},
    {"mnLogFilesDelete", 0},
    {"mnAll", 0},
    {"mnNone", 0},
    {"mnClearIndexDat", 0},
    {"mnReadPlugIns", 0},
    {"mnDisableClearOptions", 0},
    {"mnShutDown", 0},
    {"mnInfo", 0},
};

// Red and Blue are fixed colours; WindowText takes the list's current palette colour.
QColor ColourOf(ListColour colour, const QPalette& palette) {
    switch (colour) {
        case ListColour::Red:
            return QColor(0xff, 0, 0);
        case ListColour::Blue:
            return QColor(0, 0, 0xff);
        case ListColour::WindowText:
            break;
    }
    return palette.color(QPalette::WindowText);
}

// Rects are kept in twips and converted to pixels only here.
void Place(QWidget* widget, const TwipRect& r) {
    widget->setGeometry(PxRect(r.left, r.top, r.width, r.height));
}

/// The height of the status row that a run takes from the bottom of the report box.
constexpr long kRunStatusHeight = 390;

}  // namespace

// Menus are built before the commands and the language menu that use them, and Refresh comes last
// because it touches every widget built here. The hook given to SetBeforeEvents captures this,
// which is why the destructor removes it.
MainWindow::MainWindow(Context& ctx, CommandLine commandLine, QtUserInterface* ui)
    : ctx_(ctx), commandLine_(std::move(commandLine)), ui_(ui) {
    setObjectName(QStringLiteral("frmKehrwisch"));
    setWindowIcon(ProgramIcon());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    FollowLanguage(ctx_.language);
    menus_ = new MainMenus(*this);
    connect(menus_, &MainMenus::Chosen, this, &MainWindow::Choose);
    BuildToolbar();
    BuildBody();
    DefineCommands();
    SyncLanguageMenu();
    if (ui_) {
        ui_->SetOwner(this);
        ui_->SetBeforeEvents([this] {
            SyncReport();
            SyncPanels();
            if (preview_) preview_->Refresh();
        });
    }
    // Starts at the designed width and the minimum height; ShowAtStart later applies the stored
    // size.
    resize(Px(kBodyWidth), MinimumWindowHeight());
    Refresh();
}

MainWindow::~MainWindow() {
    // Removes the hook and the owner so ui_ keeps no pointer to this window once it is gone.
    if (ui_) {
        ui_->SetBeforeEvents(nullptr);
        ui_->SetOwner(nullptr);
    }
}

void MainWindow::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar"));
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar_->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"
                       "QToolButton { padding: 1px; }"));
    // Button i is named "tb" followed by i + 1 and calls Choose with the entry at the same
    // position of kToolbarEntries, so it does just what that menu entry does and is likewise
    // ignored during a run.
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        QAction* action =
            toolbar_->addAction(ToolbarIcon(static_cast<ToolbarButton>(i)), QString());
        action->setObjectName(QStringLiteral("tb%1").arg(i + 1));
        const auto [control, index] = kToolbarEntries[i];
        connect(action, &QAction::triggered, this,
                [this, control, index] { Choose(control, index, QString()); });
        toolButtons_[static_cast<std::size_t>(i)] = action;
    }
}

void MainWindow::BuildBody() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("body"));
    // The designed sizes were made for an 8-point font.
    QFont small = body_->font();
    small.setPointSizeF(8);
    body_->setFont(small);
    setCentralWidget(body_);
    outerFrame_ = new QFrame(body_);
    outerFrame_->setObjectName(QStringLiteral("Frame1"));
    outerFrame_->setFrameShape(QFrame::StyledPanel);

    list_ = new QListWidget(outerFrame_);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideRight);
    // Row -1 comes when the list loses its current row and is ignored; SyncList blocks this
    // signal, so only user selections reach the Context.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        SelectCategoryPosition(ctx_, row);
        Refresh();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ToggleCategory(ctx_, list_->row(item));
        Refresh();
    });

    splitter_ = new QFrame(outerFrame_);
    splitter_->setObjectName(QStringLiteral("Slider"));
    splitter_->setCursor(Qt::SizeVerCursor);
    // The splitter is dragged through eventFilter, not through a QSplitter.
    splitter_->installEventFilter(this);

    report_ = new QPlainTextEdit(outerFrame_);
    report_->setObjectName(QStringLiteral("txt_report"));
    report_->setReadOnly(true);
    report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The row calls this function to get the progress text to show.
    runStatus_ = new RunStatusRow([this] { return RunProgressText(ctx_); }, outerFrame_);
    connect(runStatus_, &RunStatusRow::CancelClicked, this, [this] { AskRunStop(ctx_); });

    bottomBar_ = new QFrame(body_);
    bottomBar_->setObjectName(QStringLiteral("Frame2"));
    clearAll_ = new QCheckBox(bottomBar_);
    clearAll_->setObjectName(QStringLiteral("clear_all"));
    // clicked fires only on user clicks, and Refresh also blocks signals while it sets the tick,
    // so syncing never loops back here.
    connect(clearAll_, &QCheckBox::clicked, this, [this](bool ticked) {
        ctx_.actions.clearAll = ticked;
        OnClearAllClick(ctx_);
        Refresh();
    });

    previewButton_ = new QPushButton(body_);
    previewButton_->setObjectName(QStringLiteral("Preview"));
    connect(previewButton_, &QPushButton::clicked, this, &MainWindow::RunPreviewClicked);
    clearButton_ = new QPushButton(body_);
    clearButton_->setObjectName(QStringLiteral("loeschen"));
    connect(clearButton_, &QPushButton::clicked, this, &MainWindow::RunClearingClicked);
    closeButton_ = new QPushButton(body_);
    closeButton_->setObjectName(QStringLiteral("schlieszen"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::Define(const std::string& control, int index, Command command) {
    // Defining the same pair again replaces the earlier command.
    commands_[{control, index}] = std::move(command);
}

void MainWindow::DefineCommands() {
    Context& c = ctx_;
    Define("mnSpeichern", 0, [&c] { SaveSettings(c); });
    Define("mnSaveFormPosition", 0, [this] {
        // Saved in twips, top first, from the frame so that the title bar is included.
        SaveWindowPosition(ctx_, Twips(frameGeometry().top()), Twips(frameGeometry().left()));
    });
    Define("mnSaveOnExit", 0, [&c] { ToggleSaveOnExit(c); });
    Define("mnSaveIni", 0, [&c] { ExportConfigToIni(c); });
    Define("mnSaveToRegistry", 0, [&c] { ExportConfigToRegistry(c); });
    Define("mnbeenden", 0, [this] { close(); });
    Define("mnAll", 0, [&c] { SelectAll(c); });
    Define("mnNone", 0, [&c] { SelectNone(c); });
    Define("mnDisableClearOptions", 0,
           [&c] { SetDisableClearOptions(c, !c.menu.disableOptions, true); });
    Define("mnAutoLink", 0, [this] { LinkDialog(ctx_, this).exec(); });
    Define("mnCookies", 0, [this] { OpenCookieList("ie"); });
    Define("mnOperaList", 0, [this] { OperaProfileDialog(ctx_, this).exec(); });
    Define("mnNetscapeProfiles", 0, [this] { OpenProfileList("netscape"); });
    Define("mnNetscapeCookies", 0, [this] { OpenCookieList("netscape"); });
    Define("mnChromiumProfiles", 0, [this] { OpenProfileList("chromium"); });
    Define("mnChromiumCookies", 0, [this] { OpenCookieList("chromium"); });
    Define("mnReadPlugIns", 0, [this] { OpenPlugInList(); });
    Define("mnEditPlugIns", 0, [this] { OpenInDesktop(ShippedPlugInFile(ctx_)); });
    Define("mnOwnNew", 0, [&c] { AddOwnFolder(c, ""); });
    Define("mnOwnClearList", 0, [this] { OpenOwnList(); });
    Define("mnOwnFilter", 0, [this] {
        OwnFilterDialog(ctx_, this).exec();
        ViewFilter(ctx_);
    });
    Define("mnIEOffline", 0, [&c] { ToggleIEOffline(c); });
    Define("mnClearIndexDat", 0, [&c] { ToggleIndexDat(c); });
    Define("mnAutoCompletePW", 0, [&c] { ToggleAutoCompletePW(c); });
    Define("mnNoDeleteLowTemp", 0, [&c] { ToggleNoDeleteLowTemp(c); });
    // Each of the three radio sets has indices 1..3, matching its entries in the menu table.
    for (int n = 1; n <= 3; ++n) {
        Define("mnClearMode", n, [&c, n] { ChooseClearMode(c, n); });
        Define("mnClearModSecureCount", n, [&c, n] { ChooseSecureCount(c, n); });
        Define("mnAutoUpdateInfo", n, [&c, n] { ChooseAutoUpdate(c, n); });
    }
    Define("mnLogFile", 0, [&c] { ToggleLogFile(c); });
    Define("mnErrorLogFile", 0, [&c] { ToggleErrorLogFile(c); });
    Define("mnLogNew", 0, [&c] { ToggleLogFileNew(c); });
    Define("mnLogFilesDelete", 0, [&c] { DeleteLogFiles(c); });
    Define("mnLogFileOpen", 1, [this] { OpenLogFile(false); });
    Define("mnLogFileOpen", 2, [this] { OpenLogFile(true); });
    Define("mnShutDown", 0, [&c] { ToggleShutDown(c); });
    Define("mnhinweis", 0, [this] { HelpDialog(ctx_.actionTable, ctx_.language, this).exec(); });
    // The About dialog gets a callback that opens the update window on a fresh model with load set
    // to true.
    Define("mnInfo", 0, [this] {
        AboutDialog(ctx_, this, [this] {
            UpdateWindowModel model;
            ShowUpdateWindow(model, true);
        }).exec();
    });
}

void MainWindow::Choose(const std::string& control, int index, const QString& caption) {
    // While a run is going, every menu and toolbar choice is dropped.
    if (running_) return;
    if (control == "mnLanguage") {
        // Language entries are not in the command table: the switch itself, new captions and the
        // re-ticked language menu are done here under a wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SwitchLanguage(ctx_, S(caption));
        FollowLanguage(ctx_.language);
        SyncLanguageMenu();
        QApplication::restoreOverrideCursor();
    } else if (auto it = commands_.find({control, index}); it != commands_.end()) {
        it->second();
    }
    Refresh();
}

int MainWindow::MinimumWindowHeight() const {
    // Menu bar and toolbar heights are added to the body's minimum, so the body never gets shorter
    // than designed.
    return menuBar()->sizeHint().height() + toolbar_->sizeHint().height() + Px(kBodyMinHeight);
}

long MainWindow::ExtraHeight() const {
    // In twips, never negative; a body shorter than its minimum gives 0.
    return std::max(0L, Twips(body_->height()) - kBodyMinHeight);
}

void MainWindow::LayoutBody() {
    const long extra = ExtraHeight();
    // Clamped again because the window may have become shorter since the splitter was last
    // dragged.
    ctx_.placement.listHeight = ClampSplitterTop(ctx_.placement.listHeight, extra);
    const bool hidden = ctx_.menu.disableOptions;
    // Never below 1, so a window narrower than designed keeps the designed widths; a body 1.5
    // times the designed width gives 1.5.
    const double scale = std::max(1.0, static_cast<double>(body_->width()) / Px(kBodyWidth));
    const MainGeometry g =
        ScaledSideways(ComputeMainGeometry(ctx_.placement.listHeight, extra, hidden), scale);
    Place(outerFrame_, g.outerFrame);
    Place(list_, g.list);
    // All panels share one rect; SyncPanels shows at most one of them.
    for (auto& [category, panel] : panels_) Place(panel, g.panel);
    Place(splitter_, g.splitter);
    TwipRect report = g.report;
    if (running_) {
        // The status row takes the bottom 390 twips of the report box; e.g. a report 1095 high
        // shrinks to 705 and the row starts 705 below its top.
        report.height = std::max(0L, report.height - kRunStatusHeight);
        Place(runStatus_,
              {report.left, report.top + report.height, report.width, kRunStatusHeight});
    }
    Place(report_, report);
    Place(bottomBar_, g.bottomBar);
    // Placed by hand inside the bottom bar with left and width scaled like the rest, its height
    // unchanged.
    clearAll_->setGeometry(Px(60 * scale), Px(120), Px(kClearAllWidth * scale), Px(300));
    Place(previewButton_, g.previewButton);
    Place(clearButton_, g.clearButton);
    Place(closeButton_, g.closeButton);
}

void MainWindow::Refresh() {
    const Language& l = ctx_.language;
    // An empty caption leaves the title as it is.
    if (!ctx_.start.caption.empty()) setWindowTitle(Title(ctx_.start.caption));
    previewButton_->setText(Q(l.ControlText({"Preview"})));
    clearButton_->setText(Q(l.ControlText({"loeschen"})));
    closeButton_->setText(Q(l.ControlText({"schlieszen"})));
    {
        const QSignalBlocker blocker(clearAll_);
        clearAll_->setText(Q(l.ControlText({"clear_all"})));
        clearAll_->setChecked(ctx_.actions.clearAll);
    }
    SyncMenus();
    SyncToolbar();
    SyncList();
    SyncPanels();
    SyncReport();
    FitWidth();
    // LayoutBody runs after SyncPanels, so a panel that PanelOf has just created gets its place in
    // the same refresh.
    LayoutBody();
}

void MainWindow::SyncMenus() {
    menus_->ApplyCaptions(ctx_.language);
    // Every name here is in the menu table, so Action returns an entry for each.
    for (const auto& [name, ticked] : std::vector<std::pair<std::string, bool>>{
             {"mnSaveOnExit", ctx_.menu.saveOnExit},
             {"mnDisableClearOptions", ctx_.menu.disableOptions},
             {"mnIEOffline", ctx_.cleaning.ieOffline},
             {"mnClearIndexDat", ctx_.menu.indexDat},
             {"mnAutoCompletePW", ctx_.cleaning.noIEAutoCompletePW},
             {"mnNoDeleteLowTemp", ctx_.cleaning.noDeleteLowTemp},
             {"mnLogFile", ctx_.logs.runLog},
             {"mnErrorLogFile", ctx_.logs.errorLog},
             {"mnLogNew", ctx_.logs.overwrite},
             {"mnShutDown", ctx_.menu.shutDown}})
        menus_->Action(name)->setChecked(ticked);
    for (int n = 1; n <= 3; ++n) {
        // The deletion method is compared as a number; a method equal to 2 ticks "mnClearMode2".
        menus_->Action("mnClearMode", n)->setChecked(static_cast<int>(ctx_.run.method) == n);
        menus_->Action("mnClearModSecureCount", n)->setChecked(ctx_.run.passesIndex == n);
        menus_->Action("mnAutoUpdateInfo", n)->setChecked(ctx_.menu.autoUpdate == n);
    }
    // The pass-count submenu can be opened only for the secure method.
    menus_->Action("mnClearModSecureCountList")
        ->setEnabled(ctx_.run.method == DeletionMethod::Secure);
    menus_->Action("mnAutoCompletePW")->setEnabled(ctx_.menu.autoCompletePWEnabled);
    // The index.dat entry never shows in the menu; its toolbar button still reaches the command
    // through kToolbarEntries.
    menus_->Action("mnClearIndexDat")->setVisible(false);
    // Only one export entry shows: the registry one in ini mode, the ini one otherwise.
    menus_->Action("mnSaveIni")->setVisible(!ctx_.store.iniMode);
    menus_->Action("mnSaveToRegistry")->setVisible(ctx_.store.iniMode);
    const LogMenuState& logs = ctx_.logs.menu;
    menus_->Action("mnLogFilesDelete")->setEnabled(logs.deleteEnabled);
    menus_->Action("mnLogFileOpen", 1)->setEnabled(logs.openRunLogEnabled);
    menus_->Action("mnLogFileOpen", 2)->setEnabled(logs.openErrorLogEnabled);
}

void MainWindow::SyncLanguageMenu() {
    std::vector<std::pair<std::string, bool>> languages;
    for (const LanguageMenuEntry& entry : LanguageMenu(ctx_))
        languages.emplace_back(entry.caption, entry.ticked);
    menus_->SetLanguages(languages);
}

void MainWindow::SyncToolbar() {
    const ToolbarState state = GetToolbarState(ctx_);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        const ToolbarButtonState& s = state[static_cast<std::size_t>(i)];
        QAction* action = toolButtons_[static_cast<std::size_t>(i)];
        action->setToolTip(Q(s.tooltip));
        // A button turns checkable when pressed and stays so while still checked, so
        // setChecked(false) can clear it; e.g. pressed, then released: the next sync keeps it
        // checkable and unchecks it, and the sync after that makes it uncheckable.
        action->setCheckable(s.pressed || action->isChecked());
        action->setChecked(s.pressed);
        action->setEnabled(s.enabled);
    }
}

void MainWindow::SyncList() {
    const auto& entries = ctx_.actions.categoryList;
    const QSignalBlocker blocker(list_);
    // Items are rebuilt only when the count differs; otherwise texts and colours are updated in
    // place.
    if (list_->count() != static_cast<int>(entries.size())) {
        list_->clear();
        for (std::size_t i = 0; i < entries.size(); ++i) list_->addItem(QString());
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QListWidgetItem* item = list_->item(static_cast<int>(i));
        item->setText(Q(entries[i].text));
        item->setForeground(ColourOf(entries[i].colour, list_->palette()));
    }
    // A negative position leaves no current row, and the selection is cleared as well.
    list_->setCurrentRow(ctx_.actions.selectedPosition);
    if (ctx_.actions.selectedPosition < 0) list_->clearSelection();
}

ChoicePanel* MainWindow::PanelOf(int category) {
    // Panels are created on first use, one per category, and kept for the window's lifetime.
    auto it = panels_.find(category);
    if (it != panels_.end()) return it->second;
    auto* panel = new ChoicePanel(ctx_, category, outerFrame_);
    connect(panel, &ChoicePanel::BoxClicked, this, [this](BoxArray array, int index, bool ticked) {
        // The tick is written to the Context before OnActionBoxClick runs; when no box matches,
        // the handler still runs.
        if (ActionBox* box = ctx_.actions.Box(array, index)) box->ticked = ticked;
        OnActionBoxClick(ctx_, array, index);
        Refresh();
    });
    connect(panel, &ChoicePanel::OpenOwnFolderRequested, this,
            [this](int index) { OpenOwnFolder(ctx_, index); });
    connect(panel, &ChoicePanel::OwnFoldersDropped, this,
            [this](const std::vector<std::string>& paths) {
                // Folders dropped during a run are ignored.
                if (running_) return;
                AddDroppedOwnFolders(ctx_, paths);
                Refresh();
            });
    panels_[category] = panel;
    return panel;
}

void MainWindow::SyncPanels() {
    const bool hidden = ctx_.menu.disableOptions;
    // PanelOf creates the shown panel if needed, so shown is never null; only that panel is
    // synced, and none shows while the choice of actions is hidden.
    ChoicePanel* shown = PanelOf(ctx_.actions.shownCategory);
    for (auto& [category, panel] : panels_) panel->setVisible(!hidden && panel == shown);
    shown->Sync();
    list_->setVisible(!hidden);
    splitter_->setVisible(!hidden);
}

void MainWindow::SyncReport() {
    // The text is set again only when the report's revision changed, so the sync before each event
    // does not reset the text and its scroll position.
    if (ctx_.report.Revision() == shownReportRevision_) return;
    shownReportRevision_ = ctx_.report.Revision();
    // The blanks that pad a column for the run log are left to the tab stops here.
    static const QRegularExpression padding(QStringLiteral(" +\t"));
    const QString text = Shown(ctx_.report.Text()).replace(padding, QStringLiteral("\t"));
    // Tab stops are measured from the text itself, so the columns line up in the box's font.
    const ReportColumns columns = MeasureReportColumns(text, report_->fontMetrics());
    QTextOption option = report_->document()->defaultTextOption();
    option.setTabs(columns.tabs);
    report_->document()->setDefaultTextOption(option);
    reportWidth_ = columns.width;
    report_->setPlainText(text);
    // Scrolls to the end so the newest lines are in view.
    report_->verticalScrollBar()->setValue(report_->verticalScrollBar()->maximum());
}

void MainWindow::BeginRun() {
    // Set first so that Choose, the buttons, folder drops and closing are all refused from now on.
    running_ = true;
    // The busy pointer still points: "Abbrechen" can be clicked.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    for (QPushButton* button : {previewButton_, clearButton_, closeButton_})
        button->setEnabled(false);
    runInputGate_ = std::make_unique<RunInputGate>(runStatus_->CancelButton());
    if (ui_) ui_->SetRunInput(true);
    runStatus_->Start();
    // Refresh lays out the body with running_ set, which makes room for the status row.
    Refresh();
}

void MainWindow::EndRun() {
    // Undoes BeginRun in reverse order; running_ is cleared before Refresh so the report box gets
    // its full height back.
    runStatus_->Stop();
    if (ui_) ui_->SetRunInput(false);
    runInputGate_.reset();
    for (QPushButton* button : {previewButton_, clearButton_, closeButton_})
        button->setEnabled(true);
    QApplication::restoreOverrideCursor();
    running_ = false;
    Refresh();
}

void MainWindow::RunClearingClicked() {
    if (running_) return;
    BeginRun();
    // RunClearing returns only when the run is over; true means the window is to close for a
    // shutdown.
    const bool shutDown = RunClearing(ctx_);
    EndRun();
    if (shutDown) {
        hide();
        // EndRun has already cleared running_, so closeEvent accepts this close.
        close();
        return;
    }
    closeButton_->setFocus();
}

void MainWindow::RunPreviewClicked() {
    if (running_) return;
    // An open preview is closed and a new one shown before the run starts; RunFinished gets the
    // run's result.
    if (preview_) preview_->close();
    preview_ = new PreviewWindow(ctx_, this);
    preview_->show();
    BeginRun();
    const bool expand = RunPreviewToList(ctx_);
    EndRun();
    preview_->RunFinished(expand);
}

void MainWindow::OpenCookieList(std::string_view arrayName) {
    const Cleaner* cleaner = CleanerNamed(ctx_, arrayName);
    // Arrays without a cleaner or without a cookie list do nothing.
    if (!cleaner || !cleaner->CookieList()) return;
    // Without a chosen profile there are no cookies to list: the profiles come first.
    if (!CookieListWindow(ctx_, *cleaner->CookieList()).CanOpen()) {
        ctx_.services.ui.ShowMessage(CookieListWindow::NoProfileText(ctx_), " Kehrwisch",
                                     MessageKind::Information);
        OpenProfileList(arrayName);
        return;
    }
    CookieListDialog(ctx_, *cleaner->CookieList(), this).exec();
    // The asterisks are renewed after the dialog, whatever was done in it.
    RenewCookieAsterisks(ctx_);
}

void MainWindow::OpenProfileList(std::string_view arrayName) {
    const Cleaner* cleaner = CleanerNamed(ctx_, arrayName);
    if (!cleaner || !cleaner->ProfileList()) return;
    QString name = Q(arrayName);
    // The window name is "frm" plus the array name with its first letter raised, e.g. "netscape"
    // gives "frmNetscape"; arrayName must not be empty.
    name[0] = name[0].toUpper();
    ProfileDialog(ctx_, *cleaner->ProfileList(), QStringLiteral("frm") + name, this).exec();
}

void MainWindow::OpenPlugInList() {
    if (!PlugInListWindow::CanOpen(ctx_)) {
        ctx_.services.ui.ShowMessage(PlugInListWindow::NoPlugInFileText(ctx_), " Kehrwisch",
                                     MessageKind::Information);
        return;
    }
    // "gewählte PlugIns" comes to the front.
    const std::vector<CategoryEntry>& categories = ctx_.actions.categoryList;
    // Selects the plug-in category at its position in the list, if it is listed.
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (categories[i].category == PlugInCategory(ctx_))
            SelectCategoryPosition(ctx_, static_cast<int>(i));
    std::vector<std::string> captions;
    // Only the captions of visible boxes are offered in the dialog.
    for (const ActionBox& box : ctx_.actions.Boxes(PlugInArray(ctx_)))
        if (box.visible) captions.push_back(box.caption);
    PlugInListDialog dialog(ctx_, std::move(captions), this);
    // The choice is applied only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) ApplyPlugInChoice(ctx_, dialog.Choice());
    Refresh();
}

void MainWindow::OpenOwnList() {
    OwnListDialog dialog(ctx_, this);
    // Folders are removed only when the dialog is accepted and some were marked.
    if (dialog.exec() == QDialog::Accepted && !dialog.Removed().empty())
        RemoveOwnFolders(ctx_, dialog.Removed());
    Refresh();
}

void MainWindow::OpenLogFile(bool errorLog) {
    OpenInDesktop(BuildPath(ctx_.logs.folder, errorLog ? kErrorLogFileName : kRunLogFileName));
}

void MainWindow::OpenInDesktop(const std::string& path) {
    // The path is turned into a host path and opened with the desktop's default application.
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(ctx_.services.files.ToHostPath(path))));
}

void MainWindow::ShowAtStart() {
    const int minimum = MinimumWindowHeight();
    setMinimumHeight(minimum);
    int height = minimum;
    const int stored = Px(ctx_.placement.height);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A stored height is used only when it is above the minimum, and then capped at the screen's
    // available height.
    if (stored > height) height = std::min(stored, screen.height());
    const int storedWidth = Px(ctx_.placement.width);
    // Never narrower than the current width, which starts at the designed one.
    resize(std::max(width(), std::min(storedWidth, screen.width())), height);
    // The stored place is used only when top and left are both non-zero; otherwise the window is
    // centred on the primary screen.
    if (ctx_.placement.top != 0 && ctx_.placement.left != 0)
        move(Px(ctx_.placement.left), Px(ctx_.placement.top));
    else
        move(screen.center() - QPoint(width() / 2, height / 2));
    Refresh();
    show();
    // Set after show so that resizes during setup are not saved as the user's size.
    started_ = true;
    if (ctx_.start.newerVersionFound)
        QTimer::singleShot(0, this, [this] { ShowUpdateWindow(ctx_.update.window, false); });
}

void MainWindow::BringToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::ShowUpdateWindow(UpdateWindowModel& model, bool load) {
    UpdateWindow window(ctx_, model, this);
    // The update window is the owner while it is open, and the main window becomes owner again
    // afterwards.
    if (ui_) ui_->SetOwner(&window);
    if (load) window.Load();
    window.exec();
    if (ui_) ui_->SetOwner(this);
    // The close is queued so that it runs after this method and the dialog have returned.
    if (window.EndsProgram()) QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayoutBody();
    // Layout follows every resize, but the size is saved only once the window has been shown at
    // start.
    if (!started_) return;
    ctx_.placement.height = Twips(height());
    SetConfig(ctx_, kSection, "Height", static_cast<std::int32_t>(ctx_.placement.height));
    ctx_.placement.width = Twips(width());
    SetConfig(ctx_, kSection, "Width", static_cast<std::int32_t>(ctx_.placement.width));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != splitter_) return QMainWindow::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return false;
    // Global coordinates keep the distance right while the splitter moves under the pointer.
    const int y = qRound(mouse->globalPosition().y());
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragStartY_ = y;
        dragStartTop_ = ctx_.placement.listHeight;
        return true;
    }
    // A negative dragStartY_ means no drag is under way; e.g. dragging up from the designed top
    // clamps back to 2400.
    if (event->type() == QEvent::MouseMove && dragStartY_ >= 0) {
        ctx_.placement.listHeight =
            ClampSplitterTop(dragStartTop_ + Twips(y - dragStartY_), ExtraHeight());
        LayoutBody();
        return true;
    }
    // Release ends the drag but is not consumed, so the splitter still receives it.
    if (event->type() == QEvent::MouseButtonRelease) dragStartY_ = -1;
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A window cannot be closed during a run.
    if (running_) {
        event->ignore();
        return;
    }
    // exited_ makes the exit sequence run once even if close is called again.
    if (!exited_) {
        exited_ = true;
        // A minimized window's position is not stored.
        if (!isMinimized()) {
            ctx_.placement.top = Twips(frameGeometry().top());
            ctx_.placement.left = Twips(frameGeometry().left());
        }
        if (preview_) preview_->close();
        ExitSequence(ctx_, commandLine_, isMinimized());
    }
    event->accept();
}

}  // namespace kw::ui
