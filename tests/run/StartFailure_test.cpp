// A start without a usable prefix: a message box only where the window would have opened.

#include "run/StartFailure.h"

#include <gtest/gtest.h>

#include "run/CommandLine.h"

namespace kw {
namespace {

// An argument list and whether OpensWindow should report that the window opens for it.
struct WindowCase {
    std::vector<std::string> arguments;
    bool opensWindow;
};

class OpensWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(OpensWindowTest, OnlySwitchesOfPlaceLeaveTheWindow) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(OpensWindow(CommandLine{c.arguments, "/home/a"}), c.opensWindow)
        << testing::PrintToString(c.arguments);
}

// With no arguments, an empty string, /INI in any case, /INI with a name, or place switches like
// /APPDATA (even joined to /SHUTDOWN in one argument), the window still opens. A code such as /TMP
// or /NOSHIFT, a path, a bare file name, or the unknown /INIX makes it a start without a window.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OpensWindowTest,
    ::testing::Values(WindowCase{{}, true}, WindowCase{{""}, true}, WindowCase{{"/INI"}, true},
                      WindowCase{{"/ini:Meine Einstellungen"}, true},
                      WindowCase{{"/INI:C:\\Cfg\\my", "/APPDATA"}, true},
                      WindowCase{{"/SHUTDOWN/APPDATA"}, true}, WindowCase{{"/NOSHIFT"}, false},
                      WindowCase{{"/TMP"}, false}, WindowCase{{"/INI", "/IECO"}, false},
                      WindowCase{{"/ALL"}, false}, WindowCase{{"/HIDDEN"}, false},
                      WindowCase{{"/home/a/Brief.txt"}, false}, WindowCase{{"Brief.txt"}, false},
                      WindowCase{{"/INIX"}, false}));

// The box text is a fixed heading, two CRLFs and then the reason unchanged; an empty string means
// no box is shown.
TEST(StartFailureBox, NamesTheReasonWhereTheWindowWouldOpenAndIsSilentElse) {
    const std::string reason = "Den Wine-Präfix /home/a/weg gibt es nicht.";
    EXPECT_EQ(StartFailureBoxText(CommandLine{{}, "/"}, reason),
              "Kehrwisch kann nicht starten.\r\n\r\nDen Wine-Präfix /home/a/weg gibt es nicht.");
    EXPECT_EQ(StartFailureBoxText(CommandLine{{"/TMP"}, "/"}, reason), "")
        << "an unattended start says it on standard error only";
}

}  // namespace
}  // namespace kw
