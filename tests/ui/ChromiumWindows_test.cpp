// The Chromium family's submenu of "Extras" and the windows it opens.

#include <QLabel>
#include <QMenu>

#include "WindowFixture.h"
#include "cleaners/chromium/ChromiumBoxes.h"
#include "cleaners/chromium/ChromiumFixture.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

// Two profiles, the default one and "Profile 1", each get an empty Preferences file and a cookie
// store before any test calls Start.
class ChromiumWindows : public WindowTest {
  protected:
    ChromiumWindows() {
        for (const ChromeProfile* profile : {&first, &second}) {
            WriteHostFile(profile->Host("Preferences"), "{}");
            profile->WriteCookies();
        }
    }
    // Reads a key of kSection from the stored configuration, where the profile and cookie windows
    // write their results.
    std::string Setting(std::string_view key) { return GetConfig(ctx(), kSection, key); }

    // Members are built before the constructor body runs, so both profiles exist in prefix when
    // their files are written.
    ChromeProfile first{prefix};
    ChromeProfile second{prefix, "Profile 1"};
};

// The submenu entry must sit directly after mnNetscapeList in Extras, and its own menu must hold
// exactly the profile and cookie entries in that order.
TEST_F(ChromiumWindows, ExtrasHoldsTheChromiumSubmenuAfterTheNetscapeOne) {
    Start();
    auto* extras = window->findChild<QMenu*>("mnExtrasMenu");
    ASSERT_NE(extras, nullptr);
    const QList<QAction*> entries = extras->actions();
    const auto netscape = entries.indexOf(Menu("mnNetscapeList"));
    ASSERT_GE(netscape, 0);
    // Guards the index below, so a missing successor fails the test instead of reading past the
    // list.
    ASSERT_LT(netscape + 1, entries.size());
    EXPECT_EQ(entries[netscape + 1], Menu("mnChromiumList"));
    EXPECT_EQ(ui::S(Menu("mnChromiumList")->text()), "Chromium-Browser");
    auto* submenu = window->findChild<QMenu*>("mnChromiumListMenu");
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->actions(),
              (QList<QAction*>{Menu("mnChromiumProfiles"), Menu("mnChromiumCookies")}));
    EXPECT_EQ(ui::S(Menu("mnChromiumProfiles")->text()), "Profile auswählen");
    EXPECT_EQ(ui::S(Menu("mnChromiumCookies")->text()), "Cookies auslassen");
}

TEST_F(ChromiumWindows, TheProfileWindowListsEveryProfileAndStoresTheTickedOnes) {
    // Each stored folder ends in ";;"; storing only the second profile lets the test see that it
    // is listed first and already ticked.
    SetConfig(ctx(), kSection, "Chromium", second.folder() + ";;");
    Start();
    QStringList listed;
    // The callback acts on the window while it is open, and what it gathers is checked after
    // trigger returns.
    WhenModalOpens([&](QWidget* profiles) {
        EXPECT_EQ(profiles->objectName(), "frmChromium");
        EXPECT_EQ(ui::S(profiles->windowTitle()), "Kehrwisch - Auswahl der Chromium-Profile");
        auto* list = profiles->findChild<QListWidget*>("List1");
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text() + (list->item(i)->checkState() ? " [x]" : "");
        auto* apply = profiles->findChild<QPushButton*>("Command3");
        // Command3 applies and starts disabled until a tick changes; after the apply, Command1
        // closes the window.
        EXPECT_FALSE(apply->isEnabled());
        list->item(1)->setCheckState(Qt::Checked);
        EXPECT_TRUE(apply->isEnabled());
        apply->click();
        profiles->findChild<QPushButton*>("Command1")->click();
    });
    Menu("mnChromiumProfiles")->trigger();
    // Stored profiles come first and are marked [x]; the unticked one follows.
    EXPECT_EQ(listed, (QStringList{ui::Q(second.folder()) + " [x]", ui::Q(first.folder())}));
    // Applying appends the newly ticked folder after the one already stored, each followed by
    // ";;".
    EXPECT_EQ(Setting("Chromium"), second.folder() + ";;" + first.folder() + ";;");
}

// chromium1_star stays hidden until Save_Cookie_CR holds a kept cookie, and it hides again once
// that setting is empty.
TEST_F(ChromiumWindows, KeptCookiesShowTheStarBesideTheCookiesBox) {
    Start();
    ClickCategory(kChromiumBoxes);
    QLabel* star = Find<QLabel>("chromium1_star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isVisible());
    QStringList listed;
    WhenModalOpens([&](QWidget* cookies) {
        auto* list = cookies->findChild<QListWidget*>("List1");
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        // In the list checked below, item 1 is "kehrwisch.test - dom", so ticking it stores that
        // entry followed by ";;".
        list->item(1)->setCheckState(Qt::Checked);
        cookies->findChild<QPushButton*>("applyButton")->click();
    });
    Menu("mnChromiumCookies")->trigger();
    // Both profiles' cookies, each once, the domain cookie's host without its ".".
    EXPECT_EQ(listed, (QStringList{"anders.example - sitzung", "kehrwisch.test - dom",
                                   "kehrwisch.test - plain"}));
    EXPECT_EQ(Setting("Save_Cookie_CR"), "kehrwisch.test - dom;;");
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(ui::S(star->toolTip()), "Cookie-Ausschlußliste aktiviert");
    EXPECT_TRUE(ui().messages.empty()) << "no profile needs choosing first";

    // On reopening, the kept cookie is item 0, so unticking it empties the setting and hides the
    // star.
    WhenModalOpens([&](QWidget* cookies) {
        cookies->findChild<QListWidget*>("List1")->item(0)->setCheckState(Qt::Unchecked);
        cookies->findChild<QPushButton*>("applyButton")->click();
    });
    Menu("mnChromiumCookies")->trigger();
    EXPECT_EQ(Setting("Save_Cookie_CR"), "");
    EXPECT_FALSE(star->isVisible());
}

}  // namespace
}  // namespace kw::test
