// The demo's Chromium profiles (data/demo/chromium_profile.sh): the cleaner finds Chrome's in the
// prefix and the host's Chromium, keeps the cookie of the demo's keep list and leaves nothing
// else of what they hold.
#include <filesystem>

#include "cleaners/chromium/ChromiumFixture.h"
#include "config/ConfigStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

using namespace std::chrono_literals;

// Fixture on top of ChromiumTest that fills the test prefix with the two profiles the demo script
// builds, so the test can run the cleaner on them.
class DemoProfilesTest : public ChromiumTest {
  protected:
    // Host home folder that is handed to the script. The host's Chromium profile is expected below
    // its .config and .cache folders.
    std::string home() { return prefix_.root() + "/home"; }
    /// Runs the demo's script on the test prefix and the test's host home.
    bool MakeDemoProfiles() {
        const std::string script =
            (std::filesystem::path(KW_SOURCE_DIR) / "data" / "demo" / "chromium_profile.sh")
                .string();
        // The script gets the prefix root, the user name "tester" and the home folder as
        // arguments. MakeDemoProfiles returns false unless it starts and ends well within 60
        // seconds.
        ChildProcess bash({ProgramOnPath("bash"), script, prefix_.root(), "tester", home()}, home(),
                          {});
        return bash.Started() && bash.EndsWell(60s);
    }
};

TEST_F(DemoProfilesTest, BothAreFoundAndCleanedButTheKeptCookie) {
    // The test is skipped, not failed, when no sqlite3 shell is found on PATH.
    if (ProgramOnPath("sqlite3").empty()) GTEST_SKIP() << "the sqlite3 shell is missing";
    ASSERT_TRUE(MakeDemoProfiles());
    // The keep list names the cookie as "host - name", and each entry ends with ";;".
    SetConfig(ctx(), kSection, "Save_Cookie_CR", "example.com - consent;;");
    const struct {
        std::string folder, cookies, cache;
    } profiles[] = {
        {profile_.Host(), "Network/Cookies", profile_.Host() + "/Cache/Cache_Data"},
        {home() + "/.config/chromium/Default", "Cookies",
         home() + "/.cache/chromium/Default/Cache/Cache_Data"},
    };
    for (const auto& p : profiles) {
        // Both profiles must hold their cookie database and a cache file before the run, so the
        // absence checks after it show what the cleaner removed.
        ASSERT_TRUE(HostExists(p.folder + "/" + p.cookies)) << p.folder;
        ASSERT_TRUE(HostExists(p.cache + "/f_000001")) << p.cache;
    }

    Run(chromium::Flags::All());
    EXPECT_NE(Report().find("=== Chromium: Profil Demo ==="), std::string::npos) << Report();
    EXPECT_NE(Report().find("=== Google Chrome: Profil Demo ==="), std::string::npos) << Report();
    for (const auto& p : profiles) {
        SCOPED_TRACE(p.folder);
        // host_key and name are joined without a separator, so exactly one row, ".example.com"
        // plus "consent", must be left.
        EXPECT_EQ(
            SqlFile(p.folder + "/" + p.cookies).Column("SELECT host_key || name FROM cookies"),
            ".example.comconsent");
        SqlFile history(p.folder + "/History");
        for (const char* table : {"urls", "visits", "keyword_search_terms", "downloads"})
            EXPECT_EQ(history.Number(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
        EXPECT_EQ(SqlFile(p.folder + "/Web Data").Number("SELECT COUNT(*) FROM autocomplete"), 0);
        EXPECT_FALSE(HostExists(p.cache + "/f_000001"));
        EXPECT_FALSE(HostExists(p.folder + "/Sessions/Session_13446980700000000"));
        // Preferences is not among the cleaned files and must survive, while the cache file and
        // the session file must be gone.
        EXPECT_TRUE(HostExists(p.folder + "/Preferences"));
    }
}

}  // namespace
}  // namespace kw::test
