/*
 * Shows a status line taken from a callback beside a cancel button. A timer renews the line every
 * 250 ms while the row is shown, between Start and Stop.
 */
#include "ui/RunStatusRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/QtText.h"

namespace kw::ui {
namespace {

constexpr int kRenewIntervalMs = 250;

}  // namespace

RunStatusRow::RunStatusRow(std::function<std::string()> text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
    setObjectName(QStringLiteral("runStatus"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("runProgress"));
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("abbrechen"));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The button is disabled before the signal, so a second click cannot cancel again; Start
        // enables it for the next run.
        cancel_->setEnabled(false);
        emit CancelClicked();
        Sync();
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_, 1);
    layout->addWidget(cancel_);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &RunStatusRow::Sync);
    hide();
}

void RunStatusRow::Start() {
    cancel_->setEnabled(true);
    // The text is filled before show, so the row never appears with the last run's text.
    Sync();
    show();
    timer_->start(kRenewIntervalMs);
}

void RunStatusRow::Stop() {
    timer_->stop();
    hide();
}

void RunStatusRow::Sync() { label_->setText(Q(text_())); }

}  // namespace kw::ui
