/*
 * A group box showing the tick boxes of one category: either a cleaner's own boxes or the plug-in
 * boxes of one group. Sync reads the shown boxes from the model and rebuilds the rows only when
 * that set changed. It then refreshes each row's caption, tick, state, picture and asterisk. Rows
 * sit at designed positions inside a scrolled inner widget, and their box widths stretch as far as
 * the panel is wider than designed. A click is only reported through BoxClicked; the panel changes
 * no model state itself.
 */
#include "ui/ChoicePanel.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <algorithm>

#include "cleaners/CookieListWindow.h"
#include "cleaners/ie/IEBoxes.h"
#include "run/Cleaners.h"
#include "run/Context.h"
#include "run/OwnFolders.h"
#include "run/PlugInBoxes.h"
#include "session/MessageIds.h"
#include "text/MessageText.h"
#include "ui/Icons.h"
#include "ui/MainLayout.h"
#include "ui/QtText.h"
#include "ui/Twips.h"
#include "ui/WidthFit.h"

namespace kw::ui {
namespace {

// Designed lengths, passed through Px before use. The picture starts 60 beyond the box's right
// edge, and the row distance leaves 30 between boxes.
constexpr long kRowDistance = 315;
constexpr long kBoxHeight = 285;
constexpr long kBoxWidth = 3075;
constexpr long kAsteriskWidth = 150;
constexpr long kPictureLeft = 3135;
constexpr long kPictureSize = 240;

QLabel* MakeAsterisk(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("*"), parent);
    // Hidden at first; shown only when the model asks for it.
    label->setStyleSheet(QStringLiteral("color: #0000ff; font-weight: bold;"));
    label->hide();
    return label;
}

/// The asterisk a box carries, and its tooltip's control.
struct AsteriskOf {
    bool shown = false;
    std::string_view control;
};

// An asterisk has two sources. Box 2 of the IE boxes shows the offline mark. The box a cleaner's
// cookie list names as starBox shows one when that array is among those whose cookies are kept.
// Every other box gets none.
AsteriskOf BoxAsterisk(const Context& ctx, BoxArray array, int index) {
    const Asterisks& a = ctx.actions.asterisks;
    if (array == ArrayOf(ctx, kIEBoxes) && index == 2) return {a.ieOffline, "ieofflinesymbol"};
    const Cleaner* cleaner = CleanerOf(ctx, array);
    const CookieListSource* keepList = cleaner ? cleaner->CookieList() : nullptr;
    if (keepList && index == keepList->starBox)
        return {std::ranges::find(a.cookiesKept, array) != a.cookiesKept.end(),
                keepList->starControl};
    return {};
}

/// How many times as wide as designed the panel is.
double WidthScale(const QWidget* panel) {
    // Never below 1, so a narrow panel keeps the designed widths rather than shrinking them.
    return std::max(1.0, static_cast<double>(panel->width()) / Px(kPanelWidth));
}

}  // namespace

// Measures each visible caption in the given font with a probe box, adding the asterisk's width
// where one is shown. Returns the largest WidthScale over all visible boxes, and at least 1.
double ChoicePanel::NeededWidthScale(const Context& ctx, const QFont& font) {
    // Never shown; used only for its sizeHint.
    QCheckBox probe;
    probe.setFont(font);
    const int asteriskWidth = Px(kAsteriskWidth);
    double scale = 1.0;
    for (const BoxArray array : ctx.actionTable.Arrays()) {
        for (const ActionBox& box : ctx.actions.Boxes(array)) {
            if (!box.visible) continue;
            probe.setText(Q(box.caption));
            int needed = probe.sizeHint().width();
            if (BoxAsterisk(ctx, array, box.index).shown) needed += asteriskWidth;
            scale = std::max(scale, WidthScale(needed, kBoxWidth));
        }
    }
    return scale;
}

ChoicePanel::ChoicePanel(Context& ctx, int category, QWidget* parent)
    : QGroupBox(parent), ctx_(ctx), category_(category) {
    setObjectName(QStringLiteral("Frame(%1)").arg(category));
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // There is no horizontal bar because PlaceRows widens the rows to fit the panel instead.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable, because PlaceRows sets the inner widget's size itself.
    scroll_->setWidgetResizable(false);
    inner_ = new QWidget;
    inner_->setObjectName(QStringLiteral("InFrame(%1)").arg(category));
    scroll_->setWidget(inner_);
    empty_ = new QLabel(this);
    empty_->setObjectName(QStringLiteral("Label1"));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    empty_->hide();
    titleAsterisk_ = MakeAsterisk(this);
    // Only the own-folder panel accepts drops and names its title asterisk own_star; every other
    // panel uses indexdat.
    const bool own = category == ctx_.actionTable.CategoryOf(OwnFolderArray(ctx_));
    titleAsterisk_->setObjectName(own ? QStringLiteral("own_star") : QStringLiteral("indexdat"));
    setAcceptDrops(own);
}

std::vector<ChoicePanel::BoxKey> ChoicePanel::ShownBoxes() const {
    std::vector<BoxKey> keys;
    const ClearingModel& model = ctx_.actions;
    // Categories below the plug-in category map to one array that is shown whole, or to
    // kUnregisteredArray when there is none. From the plug-in category on, all panels share the
    // plug-in array, and each takes the boxes whose category equals its own.
    if (category_ < PlugInCategory(ctx_)) {
        const BoxArray array =
            ctx_.actionTable.ArrayOfCategory(category_).value_or(kUnregisteredArray);
        for (const ActionBox& box : model.Boxes(array))
            if (box.visible) keys.emplace_back(array, box.index);
    } else {
        for (const ActionBox& box : model.Boxes(PlugInArray(ctx_)))
            if (box.visible && box.category == category_)
                keys.emplace_back(PlugInArray(ctx_), box.index);
    }
    return keys;
}

void ChoicePanel::BuildRows(const std::vector<BoxKey>& keys) {
    for (Row& row : rows_) {
        // Rows are deleted and rebuilt as a whole.
        delete row.box;
        delete row.picture;
        delete row.asterisk;
    }
    rows_.clear();
    for (const BoxKey& key : keys) {
        // Each box is named by its array's declared name followed by its index. Its asterisk adds
        // "_star", and its picture uses the declared picture name with the same index.
        Row row{key};
        const QString name =
            Q(ctx_.actionTable.Declaration(key.first).name) + QString::number(key.second);
        row.box = new QCheckBox(inner_);
        row.box->setObjectName(name);
        row.asterisk = MakeAsterisk(inner_);
        row.asterisk->setObjectName(name + QStringLiteral("_star"));
        row.picture = new QLabel(inner_);
        row.picture->setObjectName(Q(ctx_.actionTable.Declaration(key.first).pictureName) +
                                   QString::number(key.second));
        // The click passes the new tick state with the array and index; nothing is changed here.
        connect(row.box, &QCheckBox::clicked, this,
                [this, key](bool ticked) { emit BoxClicked(key.first, key.second, ticked); });
        if (key.first == OwnFolderArray(ctx_)) {
            row.box->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(row.box, &QWidget::customContextMenuRequested, this,
                    [this, key, box = row.box](const QPoint& at) {
                        // A box whose tooltip is empty gets no menu.
                        if (ctx_.actions.Box(OwnFolderArray(ctx_), key.second)->tooltip.empty())
                            return;
                        QMenu menu(this);
                        menu.setObjectName(QStringLiteral("mnOwnPopup"));
                        QAction* open =
                            menu.addAction(Q(ctx_.language.ControlText({"mnOwnPopupOpenFolder"})));
                        // Only choosing the open entry emits the request; dismissing the menu does
                        // nothing.
                        if (menu.exec(box->mapToGlobal(at)) == open)
                            emit OpenOwnFolderRequested(key.second);
                    });
        }
        // The box and picture are shown; the asterisk stays hidden until SyncRow decides.
        for (QWidget* w : {static_cast<QWidget*>(row.box), static_cast<QWidget*>(row.picture)})
            w->show();
        rows_.push_back(row);
    }
    // New rows need their geometry at once.
    PlaceRows();
}

void ChoicePanel::PlaceRows() {
    const double scale = WidthScale(this);
    const int pictureLeft = Px(kPictureLeft * scale);
    int line = 0;
    for (Row& row : rows_) {
        // Only the box width grows with the scale. Heights and the picture size stay as designed,
        // and the picture moves right with its scaled left edge.
        row.box->setGeometry(0, Px(line * kRowDistance), Px(kBoxWidth * scale), Px(kBoxHeight));
        row.picture->setGeometry(pictureLeft, Px(line * kRowDistance + 20), Px(kPictureSize),
                                 Px(kPictureSize));
        // Hidden asterisks keep their old place until SyncRow shows and places them.
        if (!row.asterisk->isHidden()) PlaceAsterisk(row);
        ++line;
    }
    // The inner widget ends 30 below the last row and 30 right of the pictures, which sets the
    // scroll area's range.
    inner_->resize(pictureLeft + Px(kPictureSize + 30), Px(line * kRowDistance + 30));
}

void ChoicePanel::SyncRow(Row& row) {
    const ActionBox* box = ctx_.actions.Box(row.key.first, row.key.second);
    // If the model no longer knows the key, the row is left as it is.
    if (!box) return;
    // The box's signals are blocked while the model's state is copied in.
    const QSignalBlocker blocker(row.box);
    row.box->setText(Q(box->caption));
    row.box->setChecked(box->ticked);
    row.box->setEnabled(box->enabled);
    row.box->setToolTip(Q(box->tooltip));
    row.box->setStyleSheet(box->highlighted ? QStringLiteral("color: #0000ff;") : QString());
    const bool done = ctx_.report.IsMarkedDone(
        std::string(ctx_.actionTable.Declaration(row.key.first).pictureName), row.key.second);
    // The pixmap changes only when the done state and the shown picture disagree: done with no
    // pixmap, or not done with one.
    if (done == row.picture->pixmap().isNull())
        row.picture->setPixmap(done ? DoneMark(Px(kPictureSize)) : QPixmap());
    const AsteriskOf asterisk = BoxAsterisk(ctx_, row.key.first, row.key.second);
    row.asterisk->setVisible(asterisk.shown);
    if (asterisk.shown) {
        PlaceAsterisk(row);
        row.asterisk->setToolTip(
            Q(ctx_.language.ControlText({asterisk.control, 0, ControlProperty::ToolTip})));
    }
}

void ChoicePanel::PlaceAsterisk(Row& row) {
    // Right after the caption, and never over the state picture.
    const int left = std::min(row.box->sizeHint().width(), row.picture->x() - Px(kAsteriskWidth));
    row.asterisk->setGeometry(left, row.box->y(), Px(kAsteriskWidth), row.box->height());
    // Raised above the box, whose geometry may cover the asterisk's place.
    row.asterisk->raise();
}

void ChoicePanel::Sync() {
    // A cleaner's category takes its title from the declared panel message. A plug-in group's
    // title is its group name with two blanks on each side, taken at category minus the plug-in
    // category minus one.
    if (const auto array = ctx_.actionTable.ArrayOfCategory(category_))
        setTitle(Q(ctx_.language.Message(ctx_.actionTable.Declaration(*array).panelMessage)));
    else if (static_cast<std::size_t>(category_ - PlugInCategory(ctx_)) <=
             ctx_.actions.plugInGroups.size())
        setTitle(
            QStringLiteral("  ") +
            Q(ctx_.actions
                  .plugInGroups[static_cast<std::size_t>(category_ - PlugInCategory(ctx_) - 1)]) +
            QStringLiteral("  "));

    const std::vector<BoxKey> keys = ShownBoxes();
    std::vector<BoxKey> current;
    for (const Row& row : rows_) current.push_back(row.key);
    // Rows are rebuilt only when the shown keys or their order changed; otherwise the existing
    // widgets are reused.
    if (keys != current) BuildRows(keys);
    for (Row& row : rows_) SyncRow(row);

    // Only the first plug-in panel shows a text when empty: one message when the plug-in file is
    // missing, otherwise Label1's own text.
    const bool noPlugIn = category_ == PlugInCategory(ctx_) && rows_.empty();
    empty_->setVisible(noPlugIn);
    if (noPlugIn)
        empty_->setText(ctx_.actions.plugInFileMissing
                            ? Q(ExpandMessage(ctx_.language.Message(msg::kPlugInsWithoutFile)))
                            : Q(ctx_.language.ControlText({"Label1"})));

    // The index.dat mark needs the IE panel, the model's flag and the menu setting together; the
    // own-folder star needs only the model's filter flag.
    const bool indexDatSign = category_ == ctx_.actionTable.CategoryOf(ArrayOf(ctx_, kIEBoxes)) &&
                              ctx_.actions.asterisks.indexDat && ctx_.menu.indexDat;
    const bool ownStar = category_ == ctx_.actionTable.CategoryOf(OwnFolderArray(ctx_)) &&
                         ctx_.actions.asterisks.ownFilter;
    titleAsterisk_->setVisible(indexDatSign || ownStar);
    // The tooltip's control is the asterisk's object name, set once in the constructor.
    titleAsterisk_->setToolTip(Q(
        ctx_.language.ControlText({S(titleAsterisk_->objectName()), 0, ControlProperty::ToolTip})));
}

void ChoicePanel::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted; non-local ones are filtered out on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ChoicePanel::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    // Only local files count, each turned into a Windows path by the file service. The drop is
    // accepted even when none remain, but then nothing is emitted.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(ctx_.services.files.ToWindowsPath(S(url.toLocalFile())));
    event->acceptProposedAction();
    if (!paths.empty()) emit OwnFoldersDropped(paths);
}

void ChoicePanel::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    // The scroll area and the empty text share one area inset from the frame and title; the title
    // asterisk sits at the top right.
    const QRect area(Px(60), Px(240), width() - Px(90), height() - Px(300));
    scroll_->setGeometry(area);
    empty_->setGeometry(area);
    titleAsterisk_->setGeometry(width() - Px(300), 0, Px(200), Px(240));
    // The rows follow the scale of the new width.
    PlaceRows();
}

}  // namespace kw::ui
