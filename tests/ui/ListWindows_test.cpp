// The profile window and the cookie list windows opened from the menu "Extras".

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "WindowFixture.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "config/ConfigStore.h"

namespace kw::test {
namespace {

// Writes a cookie store and a profiles.ini with one relative profile; no profile is stored as
// chosen unless a test sets "Netscape" itself.
class ListWindows : public WindowTest {
  protected:
    ListWindows() {
        profile.WriteCookies();
        prefix.WriteFile("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\profiles.ini",
                         "[Profile0]\r\nName=default\r\nIsRelative=1\r\n"
                         "Path=Profiles/abcd1234.default\r\n");
    }
    FirefoxProfile profile{prefix};
};

// With no chosen profile, opening the cookie list yields a message and the profile window; select1
// ticks the only profile, Command3 stores it and Command1 closes.
TEST_F(ListWindows, NetscapeCookiesNeedAChosenProfileFirst) {
    Start();
    QStringList listed;
    WhenModalOpens([&](QWidget* profiles) {
        EXPECT_EQ(profiles->objectName(), "frmNetscape");
        auto* list = profiles->findChild<QListWidget*>("List1");
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        auto* apply = profiles->findChild<QPushButton*>("Command3");
        EXPECT_FALSE(apply->isEnabled());
        profiles->findChild<QPushButton*>("select1")->click();
        EXPECT_TRUE(apply->isEnabled());
        apply->click();
        profiles->findChild<QPushButton*>("Command1")->click();
    });
    Menu("mnNetscapeCookies")->trigger();
    ASSERT_FALSE(ui().messages.empty());
    EXPECT_NE(ui().messages[0].text.find("kein Netscape-Profile gewählt"), std::string::npos);
    ASSERT_EQ(listed.size(), 1);
    // Compared without regard to letter case, so the check holds even if the stored folder differs
    // only in case from profile.folder().
    EXPECT_EQ(ui::Q(GetConfig(ctx(), kSection, "Netscape"))
                  .compare(ui::Q(profile.folder() + ";;"), Qt::CaseInsensitive),
              0)
        << GetConfig(ctx(), kSection, "Netscape");
}

// The star stays hidden until a cookie is kept; ticking item 0 makes the counter read 1 / 7, and
// applying stores that cookie's entry followed by ";;".
TEST_F(ListWindows, KeptCookiesShowTheAsterisk) {
    SetConfig(ctx(), kSection, "Netscape", profile.folder() + ";;");
    Start();
    ClickCategory(kNetscapeBoxes);
    EXPECT_FALSE(Find<QLabel>("netscape1_star")->isVisible());
    std::string counter;
    WhenModalOpens([&](QWidget* cookies) {
        auto* list = cookies->findChild<QListWidget*>("List1");
        // An ASSERT inside the lambda leaves only the lambda, so on failure applyButton is never
        // clicked and the later checks fail as well.
        ASSERT_EQ(list->count(), 7);
        list->item(0)->setCheckState(Qt::Checked);  // the user ticks the first cookie
        counter = ui::S(cookies->findChild<QLabel*>("counter")->text());
        cookies->findChild<QPushButton*>("applyButton")->click();
    });
    Menu("mnNetscapeCookies")->trigger();
    EXPECT_EQ(counter, "gewählte Cookies: 1 / 7");
    EXPECT_EQ(GetConfig(ctx(), "Kehrwisch", "Save_Cookie_NN"), ".example.com - id;;");
    EXPECT_TRUE(Find<QLabel>("netscape1_star")->isVisible());
}

TEST_F(ListWindows, TheSearchFindsAndGoesOn) {
    SetConfig(ctx(), kSection, "Netscape", profile.folder() + ";;");
    Start();
    QStringList found;
    WhenModalOpens([&](QWidget* cookies) {
        auto* list = cookies->findChild<QListWidget*>("List1");
        auto* next = cookies->findChild<QPushButton*>("searchNextButton");
        QTest::keyClicks(cookies->findChild<QLineEdit*>("searchText"), "KEEP");
        EXPECT_FALSE(next->isEnabled());
        cookies->findChild<QPushButton*>("searchButton")->click();
        found << list->currentItem()->text();
        next->click();
        found << list->currentItem()->text();
        cookies->findChild<QPushButton*>("closeButton")->click();
    });
    Menu("mnNetscapeCookies")->trigger();
    EXPECT_EQ(found, (QStringList{"www.keep.org - a", "www.keep.org - b"}));
    EXPECT_EQ(GetConfig(ctx(), kSection, "Save_Cookie_NN"), "") << "closing stores nothing";
}

}  // namespace
}  // namespace kw::test
