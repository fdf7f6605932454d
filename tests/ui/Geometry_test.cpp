// The pieces behind the window that need no widget: the layout in twips, the toolbar's state
// and the text of a shortcut.

#include <gtest/gtest.h>

#include "run/Shortcut.h"
#include "run/Toolbar.h"
#include "support/ContextPrefix.h"
#include "ui/MainLayout.h"

namespace kw::test {
namespace {

using ui::ClampSplitterTop;
using ui::ComputeMainGeometry;
using ui::TwipRect;

// Values are in twips, each rect given as left, top, width and height; splitter top 2400 with no
// extra height gives the designed layout.
TEST(MainLayout, TheDesignedLayoutAtMinimumHeight) {
    const auto g = ComputeMainGeometry(2400, 0, false);
    EXPECT_EQ(g.list, (TwipRect{105, 300, 1680, 2100}));
    EXPECT_EQ(g.splitter, (TwipRect{120, 2400, 5535, 120}));
    EXPECT_EQ(g.report, (TwipRect{105, 2520, 5568, 1095}));
    EXPECT_EQ(g.clearButton, (TwipRect{3210, 3975, 1215, 375}));
}

// Extra height goes wholly to the report and shifts what lies below it; moving the splitter from
// 2400 to 2700 then takes 300 back, so the report has 1095 + 600 - 300 = 1395.
TEST(MainLayout, ATallerWindowGivesTheRoomToTheReportAndTheSplitterMovesItOver) {
    const auto taller = ComputeMainGeometry(2400, 600, false);
    EXPECT_EQ(taller.report.height, 1095 + 600);
    EXPECT_EQ(taller.outerFrame.height, 3780 + 600);
    EXPECT_EQ(taller.closeButton.top, 3975 + 600);

    const auto moved = ComputeMainGeometry(2700, 600, false);
    EXPECT_EQ(moved.list.height, 2100 + 300);
    EXPECT_EQ(moved.panel.height, 2220 + 300);
    EXPECT_EQ(moved.report.top, 2700 + 120);
    EXPECT_EQ(moved.report.height, 1095 + 300);
}

// The top is kept between 2400 and 2400 plus the extra height: 2000 rises to 2400, 3500 falls to
// 3000 with 600 extra, and with zero or negative extra it stays at 2400.
TEST(MainLayout, TheSplitterStaysBetweenItsBounds) {
    struct Case {
        long top, extra, expected;
    };
    for (const Case c : {Case{2000, 600, 2400}, Case{2500, 600, 2500}, Case{3500, 600, 3000},
                         Case{2600, 0, 2400}, Case{2600, -50, 2400}})
        EXPECT_EQ(ClampSplitterTop(c.top, c.extra), c.expected) << c.top << " " << c.extra;
}

// Scaling by 1.5 multiplies lefts and widths with halves rounded up and keeps tops and heights, so
// list left 105 gives 158 and close button width 1215 gives 1823; factor 1.0 returns the layout
// unchanged.
TEST(MainLayout, AWiderWindowKeepsTheProportionsAndTheHeights) {
    const auto g = ui::ScaledSideways(ComputeMainGeometry(2400, 0, false), 1.5);
    EXPECT_EQ(g.list, (TwipRect{158, 300, 2520, 2100}));
    EXPECT_EQ(g.closeButton, (TwipRect{6975, 3975, 1823, 375}));
    EXPECT_EQ(g.panel.left - (g.list.left + g.list.width), 157) << "the gap grows with them";
    const auto same = ui::ScaledSideways(ComputeMainGeometry(2400, 0, false), 1.0);
    EXPECT_EQ(same.report, ComputeMainGeometry(2400, 0, false).report);
}

// With the choice hidden, the report starts at top 220 and gets 3395 plus the 500 extra as its
// height.
TEST(MainLayout, HiddenChoiceGivesTheReportTheFrame) {
    const auto g = ComputeMainGeometry(2800, 500, true);
    EXPECT_EQ(g.report, (TwipRect{105, 220, 5568, 3395 + 500}));
}

// A plain path goes into Exec as it is; a path with a blank is quoted, and inside the quotes "$"
// becomes two backslashes and "$", one backslash becomes four and "%" doubles, because the quoted
// escape is escaped again by the entry's string rules.
TEST(DesktopEntry, TheProgramPathIsQuotedWhereItMustBe) {
    EXPECT_EQ(DesktopEntryText({"/opt/kw/kehrwisch", {}}, " /IECO/IEV"),
              "[Desktop Entry]\nType=Application\nName=Kehrwisch\nIcon=kehrwisch\n"
              "Exec=/opt/kw/kehrwisch /IECO/IEV\nTerminal=false\n");
    const ProgramLaunch odd{"/home/a b/$x\\y%z/kehrwisch", {}};
    EXPECT_NE(DesktopEntryText(odd, "").find("Exec=\"/home/a b/\\\\$x\\\\\\\\y%%z/kehrwisch\"\n"),
              std::string::npos)
        << DesktopEntryText(odd, "");
}

// Each toggle's tooltip switches between the activate and deactivate wording together with its
// pressed state, both read from ctx at each call to GetToolbarState.
TEST(Toolbar, TooltipsAndPressedStatesFollowTheSwitches) {
    ContextPrefix prefix;
    Context& ctx = prefix.context();
    ToolbarState state = GetToolbarState(ctx);
    auto at = [&state](ToolbarButton b) { return state[static_cast<std::size_t>(b)]; };
    EXPECT_EQ(at(ToolbarButton::SaveSettings).tooltip, "Einstellungen speichern");
    EXPECT_EQ(at(ToolbarButton::Info).tooltip, "Info  ") << "without the access key";
    EXPECT_EQ(at(ToolbarButton::IndexDat).tooltip, "löschen der index.dat des IE aktivieren");
    EXPECT_FALSE(at(ToolbarButton::DeleteLogFiles).enabled) << "no logs yet";

    ctx.menu.indexDat = true;
    ctx.logs.errorLog = true;
    // Once logs exist, DeleteLogFiles is enabled and takes its tooltip from ctx.logs.menu.
    ctx.logs.menu = {true, true, true, "Logdateien löschen (1 KB)"};
    state = GetToolbarState(ctx);
    EXPECT_TRUE(at(ToolbarButton::IndexDat).pressed);
    EXPECT_EQ(at(ToolbarButton::IndexDat).tooltip, "löschen der index.dat des IE deaktivieren");
    EXPECT_TRUE(at(ToolbarButton::ErrorLogFile).pressed);
    EXPECT_FALSE(at(ToolbarButton::LogFile).pressed);
    EXPECT_TRUE(at(ToolbarButton::DeleteLogFiles).enabled);
    EXPECT_EQ(at(ToolbarButton::DeleteLogFiles).tooltip, "Logdateien löschen (1 KB)");
}

}  // namespace
}  // namespace kw::test
