/*
 * Builds the help window from the text bundle that GetHelpWindowText returns. Wrapped labels and
 * two selectable fixed-width examples are laid out top to bottom in a fixed order. A read-only
 * code list below them takes the spare height, and a default close button sits at the bottom
 * right.
 */
#include "ui/HelpDialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "run/HelpText.h"
#include "ui/Icons.h"
#include "ui/QtText.h"
#include "ui/Twips.h"

namespace kw::ui {
namespace {

// Bold is set through a style sheet on this one label, so only its font weight changes.
QLabel* Label(const std::string& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(Q(text), parent);
    label->setWordWrap(true);
    if (bold) label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

// Examples use the system fixed-width font and do not wrap; mouse selection lets the user copy
// them.
QLabel* Example(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(Q(text), parent);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

HelpDialog::HelpDialog(const ActionTable& table, const Language& language, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmHinweis"));
    setWindowIcon(ProgramIcon());
    const HelpWindowText help = GetHelpWindowText(table, language);
    setWindowTitle(Title(help.caption));
    const auto& l = help.labels;

    auto* layout = new QVBoxLayout(this);
    // Labels 0 to 6 and examples 0 to 1 are read by position, so the bundle must hold at least
    // that many entries.
    layout->addWidget(Label(l[0], this));
    auto* important = new QHBoxLayout;
    important->addWidget(Label(l[1], this, true));
    // Stretch 1 gives the text beside the bold heading all the spare width of the row.
    important->addWidget(Label(l[2], this), 1);
    layout->addLayout(important);
    layout->addWidget(Label(l[3], this));
    layout->addSpacing(6);
    layout->addWidget(Label(l[4], this));
    layout->addWidget(Example(help.examples[0], this));
    layout->addWidget(Label(l[5], this));
    layout->addWidget(Example(help.examples[1], this));
    layout->addWidget(Label(l[6], this));

    // trimmed drops leading and trailing blank lines, so the list starts at its first code.
    auto* codes = new QPlainTextEdit(Shown(help.codeList).trimmed(), this);
    codes->setObjectName(QStringLiteral("codeList"));
    codes->setReadOnly(true);
    codes->setLineWrapMode(QPlainTextEdit::NoWrap);
    // One tab stop at 45 dialog units: a dialog unit is a quarter of the average character.
    codes->setTabStopDistance(45.0 * codes->fontMetrics().averageCharWidth() / 4.0);
    // Stretch 1 makes the code list, not the labels, grow when the window is made taller.
    layout->addWidget(codes, 1);

    auto* close = new QPushButton(Q(help.closeButton), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // As the default button, Enter closes the window by accepting it.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(Px(7800), Px(8400));
}

}  // namespace kw::ui
