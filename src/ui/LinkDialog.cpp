/*
 * Builds the window that offers where to place a program shortcut. Each place gets a button that
 * hides the window, makes the shortcut and then accepts, while the close button rejects. The
 * window keeps the fixed size of its layout.
 */
#include "ui/LinkDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "run/Context.h"
#include "run/Shortcut.h"
#include "session/MessageIds.h"
#include "ui/Icons.h"
#include "ui/QtText.h"

namespace kw::ui {
namespace {}  // namespace

LinkDialog::LinkDialog(Context& ctx, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLink"));
    setWindowIcon(ProgramIcon());
    const Language& l = ctx.language;
    setWindowTitle(Title(l.Message(msg::kLinkTitle)));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(Shown(l.Message(msg::kLinkExplanation)), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    // The quick-launch button is offered only when QuickLaunchFolder yields a non-empty path.
    const bool quickLaunch = !QuickLaunchFolder(ctx).empty();
    for (ShortcutPlace place : {ShortcutPlace::Desktop, ShortcutPlace::Autostart,
                                ShortcutPlace::OtherFolder, ShortcutPlace::QuickLaunch}) {
        if (place == ShortcutPlace::QuickLaunch && !quickLaunch) continue;
        // Captions are consecutive messages from kLinkFirstButton, offset by the place's enum
        // value, so skipping QuickLaunch does not shift the other buttons' texts.
        const int number = msg::kLinkFirstButton + static_cast<int>(place);
        auto* button = new QPushButton(Q(l.Message(number)), this);
        // Names are numbered from 1 by the enum value, so a place whose value is 0 gets
        // linkButton1.
        button->setObjectName(QStringLiteral("linkButton%1").arg(static_cast<int>(place) + 1));
        // The window closes first; the confirmation is shown over the main window.
        connect(button, &QPushButton::clicked, this, [this, &ctx, place] {
            hide();
            MakeShortcut(ctx, place);
            accept();
        });
        layout->addWidget(button);
    }
    auto* close = new QPushButton(Q(l.Message(msg::kClose)), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addSpacing(6);
    layout->addWidget(close);
    // SetFixedSize keeps the window at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(320);
}

}  // namespace kw::ui
