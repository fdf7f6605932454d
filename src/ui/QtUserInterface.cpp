/*
 * Carries out the core's user-interface requests with Qt. Message boxes, yes/no boxes, the folder
 * chooser and the opt-out dialog are centred over Owner(), and the yes/no captions come from the
 * language set with SetLanguage. Long work calls ProcessPendingEvents so the window can repaint
 * without taking input.
 */
#include "ui/QtUserInterface.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "session/Language.h"
#include "session/MessageIds.h"
#include "ui/Icons.h"
#include "ui/OptOutDialog.h"
#include "ui/QtText.h"

namespace kw::ui {
namespace {

constexpr qint64 kRepaintIntervalMs = 40;

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Exclamation:
            return QMessageBox::Warning;
        case MessageKind::Critical:
            return QMessageBox::Critical;
    }
    // Reached only for a value outside the three cases.
    return QMessageBox::Information;
}

}  // namespace

QtUserInterface::QtUserInterface(platform::FileSystem& files) : files_(files) {}

QtUserInterface::~QtUserInterface() = default;

std::string QtUserInterface::AnswerCaption(int message) const {
    return language_ ? language_->Message(message) : GermanMessage(message);
}

double QtUserInterface::TextWidth(std::string_view text) {
    const QFont font = owner_ ? owner_->font() : QApplication::font();
    return QFontMetricsF(font).horizontalAdvance(Q(text));
}

QWidget* QtUserInterface::Owner() const {
    // A hidden owner is passed over for the active window, which may be none.
    if (owner_ && owner_->isVisible()) return owner_;
    return QApplication::activeWindow();
}

void QtUserInterface::ShowMessage(std::string_view text, std::string_view title, MessageKind kind) {
    QMessageBox box(IconOf(kind), Title(title), Shown(text), QMessageBox::Ok, Owner());
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

void QtUserInterface::Beep() { QApplication::beep(); }

Answer QtUserInterface::AskYesNo(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::Question, Title(title), Shown(text), QMessageBox::NoButton,
                    Owner());
    box.setObjectName(QStringLiteral("questionBox"));
    QPushButton* yes = box.addButton(Q(AnswerCaption(msg::kYes)), QMessageBox::YesRole);
    QPushButton* no = box.addButton(Q(AnswerCaption(msg::kNo)), QMessageBox::NoRole);
    // No is both the default and the escape button, so Enter, Escape or closing the box all answer
    // No.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

std::string QtUserInterface::ChooseFolder(std::string_view startFolder, std::string_view title) {
    const QString chosen = QFileDialog::getExistingDirectory(
        Owner(), Title(title), Q(files_.ToHostPath(startFolder)), QFileDialog::ShowDirsOnly);
    // A cancelled chooser returns an empty string, which stays empty instead of being turned into
    // a path.
    return chosen.isEmpty() ? "" : files_.ToWindowsPath(S(chosen));
}

void QtUserInterface::ProcessPendingEvents() {
    // At most one pass runs every 40 ms: a call 10 ms after the last pass returns at once. The
    // first call always runs, because the timer has not been started yet.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kRepaintIntervalMs) return;
    if (beforeEvents_) beforeEvents_();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.start();
}

bool QtUserInterface::IsShiftHeld() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

Answer QtUserInterface::AskWithOptOut(const OptOutPrompt& prompt, bool& optOut) {
    OptOutDialog dialog(prompt, Owner());
    return dialog.Ask(optOut);
}

void QtUserInterface::ShowBackgroundRun(bool running) {
    if (!running) {
        trayIcon_.reset();
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    trayIcon_ = std::make_unique<QSystemTrayIcon>(ProgramIcon());
    trayIcon_->setToolTip(QStringLiteral("Kehrwisch"));
    trayIcon_->show();
    // Lets the loop show the icon before the caller goes on with its work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kw::ui
