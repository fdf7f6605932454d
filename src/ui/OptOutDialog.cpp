/*
 * Builds a modal question or hint window with a word-wrapped text, an opt-out box and a default
 * yes button. A no button is added only when the prompt has a no caption. Ask maps the dialog's
 * result to an Answer and reports the box's tick.
 */
#include "ui/OptOutDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Icons.h"
#include "ui/QtText.h"

namespace kw::ui {

OptOutDialog::OptOutDialog(const OptOutPrompt& prompt, QWidget* parent)
    : QDialog(parent), hint_(prompt.noCaption.empty()) {
    setObjectName(QStringLiteral("optOutDialog"));
    setWindowTitle(Title(prompt.title));
    setWindowIcon(ProgramIcon());
    auto* text = new QLabel(Shown(prompt.text), this);
    text->setObjectName(QStringLiteral("optOutText"));
    text->setWordWrap(true);
    optOut_ = new QCheckBox(Q(prompt.optOutCaption), this);
    optOut_->setObjectName(QStringLiteral("optOutBox"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* yes = new QPushButton(Q(prompt.yesCaption), this);
    yes->setObjectName(QStringLiteral("yesButton"));
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(yes);
    if (!hint_) {
        auto* no = new QPushButton(Q(prompt.noCaption), this);
        no->setObjectName(QStringLiteral("noButton"));
        // Result code 2 tells the no button apart from closing the window, which gives Rejected.
        connect(no, &QPushButton::clicked, this, [this] { done(2); });
        buttons->addWidget(no);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(6);
    layout->addWidget(optOut_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

Answer OptOutDialog::Ask(bool& optOut) {
    const int result = exec();
    const bool byButton = result == QDialog::Accepted || result == 2;
    optOut = byButton && optOut_->isChecked();
    // A hint answers Yes even when it is closed without a button, but its tick is still reported
    // only when the button closed it.
    if (hint_) return Answer::Yes;
    return result == QDialog::Accepted ? Answer::Yes : Answer::No;
}

}  // namespace kw::ui
