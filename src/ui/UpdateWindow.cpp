/*
 * Shows the update model in a fixed-size dialog laid out in twips. Refresh copies every model
 * field into the labels, buttons and progress bar, then Place positions them, moving up the rows
 * below the beta row and shrinking the window when that row is hidden. Downloads go through
 * download_, which calls Changed to refresh the window and Finished to close it, remembering
 * whether the program should end. Load fills the model from the network before refreshing.
 */
#include "ui/UpdateWindow.h"

#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include "run/Context.h"
#include "session/MessageIds.h"
#include "ui/Icons.h"
#include "ui/QtText.h"
#include "ui/Twips.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateCheck.h"
#include "update/UpdateWindowModel.h"

namespace kw::ui {
namespace {

// The window's layout in twips.
constexpr int kWidth = 6300;
constexpr int kMargin = 240;
constexpr int kCaptionWidth = 2100;
constexpr int kValueLeft = 2400;
constexpr int kValueWidth = 2520;
constexpr int kUpdateLeft = 5040;
constexpr int kUpdateWidth = 1020;
constexpr int kRowTop = 720;
constexpr int kRowPitch = 255;
constexpr int kRowHeight = 240;
constexpr int kUpdateHeight = 250;
/// The beta row's rows below move up by this much when there is no beta line.
constexpr int kBetaRowShrink = 166;
constexpr int kStatusTop = 2100;
constexpr int kButtonsTopCompact = 2100;
constexpr int kButtonsTop = 2760;
constexpr int kButtonWidth = 1380;
constexpr int kButtonHeight = 375;
constexpr int kBottomMargin = 180;

// Language message numbers of the five row captions, in row order.
constexpr int kRowCaptions[5] = {183, 184, 338, 357, 358};
constexpr const char* kUpdateCaption = "Update";
constexpr const char* kUpdateTip = "Startet den Download und installiert die neue Version";
/// Row of each "Update" button: current version, current beta, current plug-in file.
constexpr int kUpdateRows[3] = {1, 2, 4};

void SetText(QLabel* label, const std::string& text) {
    const QString shown = Q(text);
    // Unchanged texts are not set again, as Refresh runs on every change of the download.
    if (label->text() != shown) label->setText(shown);
}

}  // namespace

UpdateWindow::UpdateWindow(Context& ctx, UpdateWindowModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      ctx_(ctx),
      model_(model),
      download_(ctx, ctx.update, model, watcher_, *this) {
    setObjectName(QStringLiteral("frm_updateinfo"));
    setWindowTitle(QStringLiteral("Kehrwisch Update-Info"));
    setWindowIcon(ProgramIcon());
    const Language& language = ctx.language;

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    for (int row = 0; row < 5; ++row) {
        captions_[row] = new QLabel(Q(language.Message(kRowCaptions[row])), this);
        values_[row] = new QLabel(this);
        values_[row]->setObjectName(QStringLiteral("lblValue%1").arg(row));
    }
    // Row 2 is the beta row, which Refresh shows or hides.
    captions_[2]->setObjectName(QStringLiteral("lblBeta"));
    for (int index = 0; index < 3; ++index) {
        QPushButton* button =
            Button(QStringLiteral("cmdUpdate%1").arg(index), kUpdateCaption, kUpdateTip);
        // `index` picks the version, beta or plug-in file download, in the order of kUpdateRows.
        connect(button, &QPushButton::clicked, this, [this, index] { download_.Start(index); });
        updateButtons_[index] = button;
    }
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    // The bar counts in thousandths of the model's progress.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);

    close_ = Button(QStringLiteral("cmdClose"), language.Message(msg::kUpdateClose),
                    language.Message(msg::kUpdateCloseTip));
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    homepage_ = Button(QStringLiteral("cmdHomepage"), language.Message(msg::kUpdateHomepage),
                       language.Message(msg::kUpdateHomepageTip));
    connect(homepage_, &QPushButton::clicked, this, [this] {
        // The window stays on top, so it is hidden first; it is closed with reject once the
        // address is handed on.
        hide();
        QDesktopServices::openUrl(QUrl(Q(HomepageAddress(ctx_))));
        reject();
    });
    changelog_ = Button(QStringLiteral("cmdChangelog"), language.Message(msg::kUpdateChangelog),
                        language.Message(msg::kUpdateChangelogTip));
    connect(changelog_, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl(Q(ChangelogAddress(ctx_)))); });
    // No tip is shown, because Button sets a tooltip only for a non-empty text.
    cancel_ = Button(QStringLiteral("cmdCancel"), language.Message(msg::kUpdateCancel), "");
    connect(cancel_, &QPushButton::clicked, this, [this] { download_.Cancel(); });
    Refresh();
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::Load() {
    LoadUpdateWindow(ctx_, ctx_.update.network, model_);
    Refresh();
}

QPushButton* UpdateWindow::Button(const QString& name, const std::string& caption,
                                  const std::string& tip) {
    auto* button = new QPushButton(Q(caption), this);
    button->setObjectName(name);
    if (!tip.empty()) button->setToolTip(Q(tip));
    // Without auto-default, Enter does not click whichever button has focus.
    button->setAutoDefault(false);
    return button;
}

void UpdateWindow::Changed() { Refresh(); }

void UpdateWindow::Finished(bool endProgram) {
    endsProgram_ = endProgram;
    // endsProgram_ is set before accept, so the caller can read it once the dialog has returned.
    accept();
}

void UpdateWindow::Refresh() {
    SetText(message_, model_.message);
    SetText(values_[0], model_.yourVersion);
    SetText(values_[1], model_.currentVersion);
    SetText(values_[2], model_.currentBeta);
    SetText(values_[3], model_.yourPlugInFile);
    SetText(values_[4], model_.currentPlugInFile);
    captions_[2]->setVisible(model_.betaRowVisible);
    values_[2]->setVisible(model_.betaRowVisible);
    for (int index = 0; index < 3; ++index)
        updateButtons_[index]->setVisible(model_.updateButtons[index]);
    // The status line and bar show only when both the download area and the status are on.
    status_->setVisible(model_.downloadAreaVisible && model_.statusVisible);
    progress_->setVisible(model_.downloadAreaVisible && model_.statusVisible);
    SetText(status_, model_.status);
    // A progress of 0.25 shows as 250 of 1000.
    progress_->setValue(static_cast<int>(model_.progress * 1000));
    cancel_->setVisible(model_.cancelVisible);
    close_->setEnabled(model_.closeEnabled);
    if (model_.busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    Place();
}

void UpdateWindow::Place() {
    const int shrink = model_.betaRowVisible ? 0 : kBetaRowShrink;
    message_->setGeometry(PxRect(kMargin, 120, kWidth - 2 * kMargin, 480));
    for (int row = 0; row < 5; ++row) {
        // Example: with the beta row hidden, row 3 sits at 720 + 3 × 255 − 166 = 1319 twips
        // instead of 1485. Rows 0 to 2 never move.
        const int top = kRowTop + row * kRowPitch - (row > 2 ? shrink : 0);
        captions_[row]->setGeometry(PxRect(kMargin, top, kCaptionWidth, kRowHeight));
        values_[row]->setGeometry(PxRect(kValueLeft, top, kValueWidth, kRowHeight));
    }
    for (int index = 0; index < 3; ++index) {
        const int row = kUpdateRows[index];
        const int top = kRowTop + row * kRowPitch - (row > 2 ? shrink : 0);
        updateButtons_[index]->setGeometry(PxRect(kUpdateLeft, top, kUpdateWidth, kUpdateHeight));
    }
    status_->setGeometry(PxRect(kMargin, kStatusTop - shrink, kWidth - 2 * kMargin, kRowHeight));
    progress_->setGeometry(PxRect(kMargin, kStatusTop - shrink + 270, kWidth - 2 * kMargin, 225));
    // The buttons sit lower when the download area is shown, leaving room for the status line and
    // bar.
    const int buttonsTop = (model_.downloadAreaVisible ? kButtonsTop : kButtonsTopCompact) - shrink;
    QPushButton* const buttons[] = {close_, homepage_, changelog_, cancel_};
    // The buttons step by 1440 twips; the fourth ends at 240 + 3 × 1440 + 1380 = 5940, inside the
    // 6300-twip width less its margin.
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(
            PxRect(kMargin + i * (kButtonWidth + 60), buttonsTop, kButtonWidth, kButtonHeight));
    // Example: with the download area shown and the beta row visible, the height is 2760 + 375 +
    // 180 = 3315 twips, which is 221 pixels at 96 dpi.
    setFixedSize(Px(kWidth), Px(buttonsTop + kButtonHeight + kBottomMargin));
}

}  // namespace kw::ui
