// The Chromium family's submenu of "Extras" and the windows it opens.

#include <QMenu>

#include "WindowFixture.h"

namespace kw::test {
namespace {

class ChromiumWindows : public WindowTest {};

TEST_F(ChromiumWindows, ExtrasHoldsTheChromiumSubmenuAfterTheNetscapeOne) {
    Start();
    auto* extras = window->findChild<QMenu*>("mnExtrasMenu");
    ASSERT_NE(extras, nullptr);
    const QList<QAction*> entries = extras->actions();
    const auto netscape = entries.indexOf(Menu("mnNetscapeList"));
    ASSERT_GE(netscape, 0);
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

}  // namespace
}  // namespace kw::test
