/*
 * Shows a preview as a tree that grows during a run. Refresh adds the groups and entries that the
 * preview session holds and the tree does not show yet. RunFinished ends the filling, may expand
 * everything, widens the window to the entries and enables the buttons. While filling, closing is
 * refused. The first close reports the expanded state to ClosePreview. The window deletes itself
 * when closed and stores its size on each resize while it is visible.
 */
#include "ui/PreviewWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include "run/Context.h"
#include "run/PreviewSession.h"
#include "ui/Icons.h"
#include "ui/QtText.h"
#include "ui/Twips.h"

namespace kw::ui {
namespace {

// Layout sizes in the units that Px converts; the margin serves both as the border and as the gap
// above the buttons.
constexpr long kMargin = 150;  // 10 pixels
constexpr long kButtonHeight = 375;
constexpr long kSmallButtonWidth = 450;
constexpr long kCloseButtonWidth = 1215;

}  // namespace

PreviewWindow::PreviewWindow(Context& ctx, QWidget* owner) : QWidget(owner, Qt::Window), ctx_(ctx) {
    setObjectName(QStringLiteral("frmPreview"));
    // The window is deleted once it is closed; MainWindow holds it through a QPointer, which then
    // becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon());
    const PreviewTexts texts = GetPreviewTexts(ctx);
    setWindowTitle(Title(texts.caption));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("previewTree"));
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    // Long paths scroll sideways rather than being cut.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    expandButton_ = new QPushButton(QStringLiteral("+"), this);
    expandButton_->setObjectName(QStringLiteral("expandButton"));
    expandButton_->setToolTip(Q(texts.expandTip));
    collapseButton_ = new QPushButton(QStringLiteral("-"), this);
    collapseButton_->setObjectName(QStringLiteral("collapseButton"));
    collapseButton_->setToolTip(Q(texts.collapseTip));
    closeButton_ = new QPushButton(Q(texts.closeButton), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    connect(expandButton_, &QPushButton::clicked, this, [this] { ExpandAll(true); });
    connect(collapseButton_, &QPushButton::clicked, this, [this] { ExpandAll(false); });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(tree_, &QTreeView::expanded, this, [this] {
        if (!filling_) FitEntries();
    });
    // The buttons stay disabled until RunFinished enables them.
    for (QPushButton* button : {expandButton_, collapseButton_, closeButton_})
        button->setEnabled(false);
    setCursor(Qt::WaitCursor);

    const ListWindowSize designed = kListWindowDesignedSize;
    setMinimumSize(Px(designed.width), Px(designed.height));
    const ListWindowSize size = ReadPreviewWindowSize(ctx);
    resize(Px(size.width), Px(size.height));
}

void PreviewWindow::Refresh() {
    const auto& groups = ctx_.preview.Groups();
    // Fewer groups than are shown means the session started over, so the tree is cleared and
    // filled again from the start.
    if (groups.size() < shownGroups_) {  // a new preview began in this window's list
        tree_->clear();
        shownGroups_ = shownEntries_ = 0;
    }
    // Starts at the last shown group, since it may have gained entries. For example, with 3 groups
    // shown and 5 now, g runs 2, 3, 4: group 2 gets its entries from shownEntries_ on, and groups
    // 3 and 4 are created in full.
    for (std::size_t g = shownGroups_ == 0 ? 0 : shownGroups_ - 1; g < groups.size(); ++g) {
        QTreeWidgetItem* group = nullptr;
        if (g < shownGroups_) {
            group = tree_->topLevelItem(static_cast<int>(g));
        } else {
            group = new QTreeWidgetItem(tree_, {Q(groups[g].heading)});
            group->setCheckState(0, Qt::Checked);
            shownGroups_ = g + 1;
            shownEntries_ = 0;
        }
        const auto& entries = groups[g].entries;
        for (std::size_t e = shownEntries_; e < entries.size(); ++e)
            new QTreeWidgetItem(group, {Q(entries[e])});
        shownEntries_ = entries.size();
    }
}

void PreviewWindow::RunFinished(bool expand) {
    Refresh();
    // From here on, expanding a node fits the width and closing is allowed.
    filling_ = false;
    expanded_ = expand;
    if (expand) {
        tree_->expandAll();
        if (tree_->topLevelItemCount() > 0) tree_->scrollToItem(tree_->topLevelItem(0));
    }
    FitEntries();
    unsetCursor();
    for (QPushButton* button : {expandButton_, collapseButton_, closeButton_})
        button->setEnabled(true);
}

void PreviewWindow::ExpandAll(bool expand) {
    if (expand)
        tree_->expandAll();
    else
        tree_->collapseAll();
    if (tree_->topLevelItemCount() > 0) tree_->scrollToItem(tree_->topLevelItem(0));
    expanded_ = expand;
    // Only expanding fits the width, since collapsing needs no more room.
    if (expand) FitEntries();
}

void PreviewWindow::FitEntries() {
    tree_->resizeColumnToContents(0);
    const int needed = tree_->header()->sectionSize(0) + 2 * tree_->frameWidth() +
                       tree_->verticalScrollBar()->sizeHint().width() + 2 * Px(kMargin);
    // The window is never made wider than the screen's available width and only ever grows; for
    // example, 1400 px needed on a 1280 px wide screen gives 1280.
    const int wanted = std::min(needed, screen()->availableGeometry().width());
    if (wanted > width()) resize(wanted, height());
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    if (filling_) {
        event->ignore();
        return;
    }
    // closed_ keeps ClosePreview to one call even when close events repeat.
    if (!closed_) {
        closed_ = true;
        ClosePreview(ctx_, expanded_);
    }
    event->accept();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int margin = Px(kMargin);
    const int buttonHeight = Px(kButtonHeight);
    const int buttonTop = height() - margin - buttonHeight;
    // The tree fills the space above the button row. The close button sits at the right edge, and
    // the expand and collapse buttons sit at the left with half a margin between them.
    tree_->setGeometry(margin, margin, width() - 2 * margin, buttonTop - 2 * margin);
    closeButton_->setGeometry(width() - margin - Px(kCloseButtonWidth), buttonTop,
                              Px(kCloseButtonWidth), buttonHeight);
    collapseButton_->setGeometry(margin + Px(kSmallButtonWidth) + margin / 2, buttonTop,
                                 Px(kSmallButtonWidth), buttonHeight);
    expandButton_->setGeometry(margin, buttonTop, Px(kSmallButtonWidth), buttonHeight);
    // Sizes set while the window is hidden, such as the one in the constructor, are not stored.
    if (isVisible())
        StorePreviewWindowSize(
            ctx_, {static_cast<double>(Twips(width())), static_cast<double>(Twips(height()))});
}

}  // namespace kw::ui
