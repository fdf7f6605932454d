/*
 * Builds the About window from the texts GetAboutText returns for the current language. It holds
 * the icon and heading, the description and feature line, a form of three links, a warning beside
 * the disclaimer, and the update and OK buttons. All widgets are children of the dialog, so Qt
 * frees them with it. A link and the update button both hide the window before acting and accept
 * it afterwards.
 */
#include "ui/AboutDialog.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "run/AboutText.h"
#include "run/Context.h"
#include "ui/Icons.h"
#include "ui/QtText.h"

namespace kw::ui {
namespace {

// Word wrap lets long translated lines break within the window's width instead of widening it.
QLabel* Text(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(Context& ctx, QWidget* parent, std::function<void()> showUpdateWindow)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(ProgramIcon());
    const AboutText about = GetAboutText(ctx.language);
    setWindowTitle(Title(about.caption));

    auto* picture = new QLabel(this);
    // The program icon at 48 x 48, aligned to the top so it stays beside the title when the
    // heading wraps.
    picture->setPixmap(ProgramIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    auto* heading = new QVBoxLayout;
    auto* title = Text(Q(about.titleLine), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    heading->addWidget(title);
    auto* version = Text(Q(about.versionLine), this);
    version->setObjectName(QStringLiteral("versionLine"));
    heading->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    // Stretch factor 1 gives the heading all the spare width.
    top->addLayout(heading, 1);

    // Each link hides the window, opens the address and closes the window.
    auto link = [this](const std::string& shown, const std::string& address) {
        // The address and the shown text are both HTML-escaped before going into the anchor, so a
        // "&" or "<" in a translation keeps the markup intact.
        auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(Q(address).toHtmlEscaped(), Q(shown).toHtmlEscaped()),
                                 this);
        // linkActivated hands over the href, which is the address, not the shown text.
        connect(label, &QLabel::linkActivated, this, [this](const QString& url) {
            hide();
            QDesktopServices::openUrl(QUrl(url));
            accept();
        });
        return label;
    };
    auto* links = new QFormLayout;
    links->addRow(Q(about.homePageLabel), link(about.homePage, about.homePage));
    // The mail row shows the mail address but opens mailUrl.
    links->addRow(Q(about.mailLabel), link(about.mailAddress, about.mailUrl));
    links->addRow(Q(about.forumLabel), link(about.forum, about.forum));

    auto* warning = new QHBoxLayout;
    auto* warningLabel = Text(Q(about.warningLabel), this);
    warningLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #c00000;"));
    warning->addWidget(warningLabel, 0, Qt::AlignTop);
    warning->addWidget(Text(Q(about.disclaimer), this), 1);

    auto* ok = new QPushButton(Q(about.okButton), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // OK is the default button, pressed by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* update = new QPushButton(Q(about.updateButton), this);
    update->setObjectName(QStringLiteral("updateButton"));
    // showUpdateWindow is captured by value, so the callback lives as long as the connection.
    connect(update, &QPushButton::clicked, this, [this, showUpdateWindow] {
        hide();
        showUpdateWindow();
        accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(update);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Text(Q(about.description), this));
    layout->addWidget(Text(Q(about.featureLine), this));
    layout->addLayout(links);
    layout->addLayout(warning);
    layout->addLayout(buttons);
    // Only a minimum width is set; the layout chooses the height.
    setMinimumWidth(420);
}

}  // namespace kw::ui
