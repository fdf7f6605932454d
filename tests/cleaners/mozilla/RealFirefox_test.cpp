// Debian's firefox-esr and the cleaner on the same profile: the browser makes the profile, the
// cleaner cleans it, and the browser opens it again as its own, without taking any database for
// corrupt. A running browser keeps its profile. Skipped where firefox-esr is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "cleaners/mozilla/CleanerFixture.h"
#include "cleaners/mozilla/FirefoxProcess.h"

namespace kw::test {
namespace {

using namespace std::chrono_literals;

// A page with a title and an icon of its own, so that the browser records a visit and a favicon.
constexpr const char* kPage =
    "<html><head><title>Kehrwisch-Testseite</title><link rel=\"icon\" "
    "href=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQD"
    "wAEhQGAhKmMIQAAAABJRU5ErkJggg==\"></head><body>Hallo</body></html>";

class RealFirefoxTest : public CleanerTest {
  protected:
    void SetUp() override {
        if (FirefoxProgram().empty()) GTEST_SKIP() << "firefox-esr is not installed";
        WriteHostFile(home() + "/seite.html", kPage);
    }
    std::string home() { return prefix_.root() + "/firefox-home"; }
    /// Lets the browser open the profile, show the page and end.
    bool Screenshot() {
        FirefoxProcess firefox(
            profile_.Host(), home(),
            {"--screenshot", home() + "/bild.png", "file://" + home() + "/seite.html"});
        return firefox.Started() && firefox.WaitForExit(180s);
    }
    std::vector<std::string> CorruptFiles() {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(profile_.Host()))
            if (entry.path().string().find(".corrupt") != std::string::npos)
                found.push_back(entry.path().filename().string());
        return found;
    }
};

TEST_F(RealFirefoxTest, OpensTheCleanedProfileAsItsOwn) {
    ASSERT_TRUE(Screenshot());
    if (!HostExists(profile_.Host("places.sqlite")))
        GTEST_SKIP() << "firefox-esr made no profile here";
    const std::string bookmarks = Places().Column("SELECT guid FROM moz_bookmarks ORDER BY id");
    ASSERT_GT(Places().Number("SELECT COUNT(*) FROM moz_historyvisits"), 0);
    Places().Exec(
        "INSERT INTO moz_places (url, title, rev_host, typed, guid, url_hash) VALUES "
        "('https://getippt.example/', 'Getippt', 'elpmaxe.tppiteg.', 1, 'kwtypedguid1', 1);"
        "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES "
        "(last_insert_rowid(), 1797125606459000, 2);");

    EXPECT_GT(Run(NetscapeFlags::All()), 0);
    EXPECT_EQ(Places().Number("SELECT COUNT(*) FROM moz_historyvisits"), 0);

    ASSERT_TRUE(Screenshot());
    EXPECT_EQ(CorruptFiles(), std::vector<std::string>());
    // The same database, not one made anew: its bookmarks are the ones from before.
    EXPECT_EQ(Places().Column("SELECT guid FROM moz_bookmarks ORDER BY id"), bookmarks);
    EXPECT_EQ(Places().Number("SELECT COUNT(*) FROM moz_places WHERE url LIKE '%getippt%'"), 0);
    EXPECT_EQ(Places().Column("PRAGMA integrity_check"), "ok");
}

TEST_F(RealFirefoxTest, ARunningBrowserKeepsItsProfile) {
    ASSERT_TRUE(Screenshot());
    if (!HostExists(profile_.Host("places.sqlite")))
        GTEST_SKIP() << "firefox-esr made no profile here";
    const long long visits = Places().Number("SELECT COUNT(*) FROM moz_historyvisits");
    ASSERT_GT(visits, 0);
    {
        FirefoxProcess firefox(profile_.Host(), home(), {"about:blank"});
        ASSERT_TRUE(firefox.Started());
        // The link the browser makes once it holds the profile, naming its own process.
        ASSERT_TRUE(WaitFor(
            [&] {
                std::error_code error;
                return std::filesystem::read_symlink(profile_.Host("lock"), error)
                               .string()
                               .find(":+") != std::string::npos &&
                       ctx().services.files.HeldLock(profile_.folder() + "\\lock").has_value();
            },
            120s));
        EXPECT_EQ(Run(NetscapeFlags::All()), 0);
        EXPECT_NE(ctx().report.Text().find("wird gerade benutzt"), std::string::npos)
            << ctx().report.Text();
        EXPECT_NE(Log().find("wird gerade benutzt (Prozess "), std::string::npos) << Log();
    }
    EXPECT_EQ(Places().Number("SELECT COUNT(*) FROM moz_historyvisits"), visits);
}

}  // namespace
}  // namespace kw::test
