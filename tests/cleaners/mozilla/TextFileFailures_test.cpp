// The rewrites of the profiles' text files when a step fails: nothing is lost, nothing counts,
// and the user is told.
#include <gtest/gtest.h>

#include "cleaners/mozilla/MozillaCleaner.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "cleaners/mozilla/NetscapeActions.h"
#include "config/ConfigStore.h"
#include "support/FailingFileSystem.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

constexpr const char* kCookies =
    "# Netscape HTTP Cookie File\n"
    "www.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t1\n"
    ".other.net\tTRUE\t/\tFALSE\t1999999999\tz\t2\n";
constexpr const char* kKept =
    "# Netscape HTTP Cookie File\nwww.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t1\n";

class TextFileFailureTest : public ::testing::Test {
  protected:
    TextFileFailureTest() {
        SetConfig(*session, kSection, "Netscape", profile.folder() + ";;");
        SetConfig(*session, kSection, "Save_Cookie_NN", "www.keep.org - *;;");
        profile.WriteText("cookies.txt", kCookies);
    }
    std::string Text(const std::string& file) {
        return HostExists(profile.Host(file)) ? ReadHostFile(profile.Host(file)) : "<none>";
    }
    // Only the cookies action runs. The session's item total afterwards counts the cookies that
    // were removed.
    double RunCookies() {
        NetscapeFlags flags;
        flags.Set(NetscapeFlags::Cookies, true);
        Clear_Netscape(*session, flags);
        return session->run.itemTotal;
    }
    std::string Log() { return Cp1252ToUtf8(prefix.ErrorLog()); }

    TestPrefix prefix;
    FirefoxProfile profile{prefix};
    // Every file access of the session goes through this wrapper around the platform's real files,
    // so a test can make a chosen write run short of space.
    FailingFileSystem failing{prefix.platform().files()};
    // session is declared after failing, so the wrapper exists before the session is given its
    // address.
    std::unique_ptr<Session> session = prefix.SessionWith({.files = &failing});
};

TEST_F(TextFileFailureTest, KeptCookiesReplaceTheFileWhenEveryStepWorks) {
    // One cookie is removed, cookies.txt holds only the kept line, and no cookies.txt.neu is left
    // behind.
    EXPECT_EQ(RunCookies(), 1);
    EXPECT_EQ(Text("cookies.txt"), kKept);
    EXPECT_EQ(Text("cookies.txt.neu"), "<none>");
}

struct CookieStepCase {
    const char* name;
    void (*fail)(FailingFileSystem&);
    int error;              ///< the error the error-log line names
    int step;               ///< and its step
    const char* oldFile;    ///< cookies.txt afterwards
    const char* freshFile;  ///< cookies.txt.neu afterwards
};

class CookieStepTest : public TextFileFailureTest,
                       public ::testing::WithParamInterface<CookieStepCase> {};

// A failed step must count nothing, leave cookies.txt as it was, and log one line with the error,
// the step number and the file's path.
TEST_P(CookieStepTest, AFailedStepCountsNothingAndLosesNoCookie) {
    const CookieStepCase& c = GetParam();
    c.fail(failing);
    EXPECT_EQ(RunCookies(), 0);
    EXPECT_EQ(Text("cookies.txt"), c.oldFile);
    EXPECT_EQ(Text("cookies.txt.neu"), c.freshFile);
    EXPECT_NE(
        Log().find("Fehler bei GetCookieAnzahlNN (" + std::to_string(c.error) +
                   ") in Zeile: " + std::to_string(c.step) + profile.folder() + "\\cookies.txt"),
        std::string::npos)
        << Log();
    // Searching again past the first match must find nothing, so the failure is logged exactly
    // once.
    EXPECT_EQ(Log().find("Fehler bei GetCookieAnzahlNN", Log().find("GetCookieAnzahlNN") + 1),
              std::string::npos)
        << "one line";
}

// Only writes to cookies.txt get a 10-byte budget. That is too small for the kept cookies, so the
// replacing write fails, and the log must name error 112 at step 6.
void NewFileDoesNotFit(FailingFileSystem& f) {
    f.bytesLeft = 10;
    f.budgetFor = "cookies.txt";
}

// The kept cookies replace the file in one atomic write: its failure is the only step left.
INSTANTIATE_TEST_SUITE_P(Steps, CookieStepTest,
                         ::testing::Values(CookieStepCase{"TheNewFileDoesNotFit", NewFileDoesNotFit,
                                                          112, 6, kCookies, "<none>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileFailureTest, AnEditThatCannotBeWrittenLeavesTheFileAndShowsTheErrorBox) {
    const std::string prefs =
        "user_pref(\"browser.history.last_page_visited\", \"http://a.example/\");\n"
        "user_pref(\"browser.startup.page\", 1);\n";
    profile.WriteText("prefs.js", prefs);
    // In preview, the history line is only counted and nothing is written.
    session->run.preview = true;
    EXPECT_EQ(Delete_prefs_js(*session, profile.folder()), 1) << "the preview counts the line";
    session->run.preview = false;
    // With 10 bytes left, the rewrite fails: it counts 0 and prefs.js keeps both lines.
    failing.bytesLeft = 10;
    EXPECT_EQ(Delete_prefs_js(*session, profile.folder()), 0);
    EXPECT_EQ(Text("prefs.js"), prefs);
    // The full disk refuses the error-log line too, which is told on its own.
    ASSERT_EQ(prefix.ui().messages.size(), 2u);
    EXPECT_EQ(
        prefix.ui().messages[0].text.rfind("Es trat ein Fehler bei WriteErrorLogFile auf.", 0), 0u);
    EXPECT_EQ(prefix.ui().messages[1].text.rfind(
                  "Es trat ein Fehler bei Delete_prefs_js auf.\nFehler: 112\n", 0),
              0u);
    // With the limit lifted, the same edit works: the last_page_visited line goes and the startup
    // line stays.
    failing.bytesLeft.reset();
    EXPECT_EQ(Delete_prefs_js(*session, profile.folder()), 1);
    EXPECT_EQ(Text("prefs.js"), "user_pref(\"browser.startup.page\", 1);\n");
}

}  // namespace
}  // namespace kw::test
