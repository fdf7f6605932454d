/*
 * Shows the own folders and the filters of the selected folder from an OwnFilterWindow model. It
 * adds boxes for subfolders and structure, a text field and keep box for a new filter, and a
 * context menu to change a folder. SyncFolders rebuilds the folder list and then calls
 * SyncFilters, while SyncInput enables adding from the typed text. Every add, remove or folder
 * change goes through Changed. Changed calls ViewFilter, reloads the model, applies the earlier
 * selection again and renders everything anew.
 */
#include "ui/OwnFilterDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "run/Context.h"
#include "run/OwnFolders.h"
#include "session/MessageIds.h"
#include "text/Trim.h"
#include "ui/QtText.h"

namespace kw::ui {

OwnFilterDialog::OwnFilterDialog(Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), window_(ctx) {
    setObjectName(QStringLiteral("frmOwnFilter"));
    const Language& l = ctx.language;
    setWindowTitle(Title(l.Message(msg::kOwnFilterTitle)));
    auto* grid = new QGridLayout(this);
    // Creates a label owned by the dialog that shows the text of the given message.
    auto label = [&](int message) { return new QLabel(Q(l.Message(message)), this); };

    folders_ = new QListWidget(this);
    folders_->setObjectName(QStringLiteral("lstFolders"));
    folders_->setContextMenuPolicy(Qt::CustomContextMenu);
    filters_ = new QListWidget(this);
    filters_->setObjectName(QStringLiteral("lstFilter"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("txtFilter"));
    keep_ = new QCheckBox(Q(l.Message(msg::kKeepFiles)), this);
    keep_->setObjectName(QStringLiteral("chkKeep"));
    add_ = new QPushButton(Q(l.Message(msg::kAddFilter)), this);
    add_->setObjectName(QStringLiteral("Filter_Hinzu"));
    remove_ = new QPushButton(Q(l.Message(msg::kRemoveFilter)), this);
    remove_->setObjectName(QStringLiteral("Filter_Delete"));
    subfolders_ = new QCheckBox(this);
    subfolders_->setObjectName(QStringLiteral("chkSubFolder"));
    structure_ = new QCheckBox(this);
    structure_->setObjectName(QStringLiteral("chkStructure"));
    auto* close = new QPushButton(Q(l.Message(msg::kCloseFilters)), this);
    close->setObjectName(QStringLiteral("Schliessen"));

    // Enter in the filter text adds the filter; it must not close the dialog.
    for (QPushButton* button : {add_, remove_, close}) button->setAutoDefault(false);
    grid->addWidget(label(msg::kOwnFolderList), 0, 0, 1, 3);
    grid->addWidget(folders_, 1, 0, 1, 3);
    grid->addWidget(subfolders_, 2, 0, 1, 3);
    grid->addWidget(structure_, 3, 0, 1, 3);
    grid->addWidget(label(msg::kOwnFilterList), 4, 0, 1, 3);
    grid->addWidget(filters_, 5, 0, 1, 2);
    grid->addWidget(remove_, 5, 2, Qt::AlignTop);
    grid->addWidget(label(msg::kNewFilter), 6, 0, 1, 3);
    grid->addWidget(text_, 7, 0);
    grid->addWidget(keep_, 7, 1);
    grid->addWidget(add_, 7, 2);
    grid->addWidget(label(msg::kFilterWildcards), 8, 0, 1, 3);
    grid->addWidget(label(msg::kFilterExamples), 9, 0, 1, 3);
    grid->addWidget(close, 10, 2);

    // SyncFolders blocks this signal while it rebuilds the list, so only the user's selections
    // reach the model. A row of -1 is ignored.
    connect(folders_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        window_.Select(static_cast<std::size_t>(row));
        SyncFilters();
    });
    connect(folders_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu opens only over an item, not over empty space in the list.
        if (!folders_->itemAt(at)) return;
        QMenu menu(this);
        QAction* change = menu.addAction(Q(ctx_.language.Message(msg::kChangeFolder)));
        change->setObjectName(QStringLiteral("mnChangeFolder"));
        if (menu.exec(folders_->viewport()->mapToGlobal(at)) == change) ChangeFolder();
    });
    connect(text_, &QLineEdit::textChanged, this, [this] { SyncInput(); });
    connect(text_, &QLineEdit::returnPressed, this, [this] {
        // Enter adds only when the add button is enabled, so empty text or no selected folder does
        // nothing.
        if (add_->isEnabled()) Add();
    });
    connect(add_, &QPushButton::clicked, this, [this] { Add(); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    // `clicked` fires only for user clicks, not for setChecked. The subfolder choice renews the
    // whole folder list, while the structure choice renews only the filter part.
    connect(subfolders_, &QCheckBox::clicked, this, [this](bool on) {
        window_.SetSubfolders(on);
        SyncFolders();
    });
    connect(structure_, &QCheckBox::clicked, this, [this](bool on) {
        window_.SetStructure(on);
        SyncFilters();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    window_.Load();
    SyncFolders();
    SyncInput();
}

void OwnFilterDialog::SyncFolders() {
    const QSignalBlocker blocker(folders_);
    folders_->clear();
    for (const OwnFilterWindow::FolderEntry& entry : window_.Folders()) {
        auto* item = new QListWidgetItem(Q(entry.text), folders_);
        // The item shows a check state, but its flags leave out ItemIsUserCheckable, so the tick
        // cannot be changed here.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The current row is set while signals are blocked, so restoring it does not call Select
    // again.
    if (window_.Selected()) folders_->setCurrentRow(static_cast<int>(*window_.Selected()));
    SyncFilters();
}

void OwnFilterDialog::SyncFilters() {
    filters_->clear();
    for (const std::string& filter : window_.Filters()) filters_->addItem(Q(filter));
    // A selected folder number of 0 means no folder is chosen; the two boxes are then hidden and
    // SyncInput keeps adding disabled.
    const bool any = window_.SelectedNumber() != 0;
    for (QCheckBox* box : {subfolders_, structure_}) {
        const QSignalBlocker blocker(box);
        box->setVisible(any);
    }
    subfolders_->setText(Q(window_.SubfoldersCaption()));
    structure_->setText(Q(window_.StructureCaption()));
    {
        const QSignalBlocker a(subfolders_), b(structure_);
        subfolders_->setChecked(window_.SubfoldersTicked());
        structure_->setChecked(window_.StructureTicked());
    }
    structure_->setEnabled(window_.StructureEnabled());
    // Remove is enabled whenever the selected folder has any filter, even when no row is current;
    // RemoveSelected then does nothing.
    remove_->setEnabled(!window_.Filters().empty());
}

void OwnFilterDialog::SyncInput() {
    // Text made only of spaces counts as empty.
    const bool typed = !Trim(S(text_->text())).empty();
    add_->setEnabled(typed && window_.SelectedNumber() != 0);
    keep_->setEnabled(typed);
}

void OwnFilterDialog::Add() {
    // A refused filter keeps the typed text and the keep tick, so the user can correct it.
    if (window_.AddFilter(S(text_->text()), keep_->isChecked()) != FilterRefusal::None) return;
    text_->clear();
    keep_->setChecked(false);
    Changed();
}

void OwnFilterDialog::RemoveSelected() {
    const int row = filters_->currentRow();
    if (row < 0) return;
    window_.RemoveFilter(static_cast<std::size_t>(row));
    Changed();
}

void OwnFilterDialog::ChangeFolder() {
    const int n = window_.SelectedNumber();
    // Nothing changes when no folder is selected or ChangeOwnFolder returns false.
    if (n == 0 || !ChangeOwnFolder(ctx_, n)) return;
    Changed();
}

void OwnFilterDialog::Changed() {
    ViewFilter(ctx_);
    // Saves the selected index before reloading and applies it again afterwards, so the same row
    // stays selected.
    const std::optional<std::size_t> selected = window_.Selected();
    window_.Load();
    if (selected) window_.Select(*selected);
    SyncFolders();
    SyncInput();
}

void OwnFilterDialog::keyPressEvent(QKeyEvent* event) {
    // Delete removes the current filter only while the filter list has focus; all other keys,
    // Escape included, go on to QDialog.
    if (event->key() == Qt::Key_Delete && filters_->hasFocus()) {
        RemoveSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kw::ui
