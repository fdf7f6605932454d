// The rules around the actions: bad input is told with its path and nothing else is touched, a
// running browser keeps its profile, and a preview counts exactly what the run deletes while
// changing nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "cleaners/chromium/ChromiumFixture.h"
#include "config/ConfigStore.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

using chromium::Box;
namespace fs = std::filesystem;

class ChromiumRulesTest : public ChromiumTest {
  protected:
    // Every test starts from a full profile.
    void SetUp() override { profile_.WriteAll(); }
    long long Cookies() {
        return SqlFile(profile_.Host("Network\\Cookies")).Number("SELECT COUNT(*) FROM cookies");
    }
    /// Every entry below the user-data folder with its kind, size and bytes.
    std::map<std::string, std::string> Snapshot() {
        // Comparing two snapshots catches any entry below User Data that was created, removed, or
        // changed in kind or bytes.
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(profile_.userDataHost())) {
            std::string state = entry.is_directory() ? "folder" : ReadHostFile(entry.path());
            entries[entry.path().string()] = state;
        }
        return entries;
    }
};

// Each case rebuilds User Data from scratch and adds a second cookie database at "Cookies". It
// then removes the target and spoils it, so the cases stay independent.
TEST_F(ChromiumRulesTest, BadInputIsToldWithItsPathAndTheRestIsCleaned) {
    const std::string outside = prefix_.root() + "/anderswo.sqlite";
    const struct {
        const char* name;
        const char* file;
        std::function<void(const std::string&)> spoil;
        const char* why;
    } cases[] = {
        {"not a database", "History",
         [](const std::string& p) { WriteHostFile(p, std::string(4096, 'x')); }, "keine Datenbank"},
        {"empty", "Web Data", [](const std::string& p) { WriteHostFile(p, ""); }, "leere Datei"},
        {"folder", "History", [](const std::string& p) { fs::create_directories(p + "/x"); },
         "ein Ordner statt einer Datei"},
        {"link out", "History",
         [&](const std::string& p) {
             // The outside database holds one url row. The check below proves the link did not
             // lead the run into deleting it.
             SqlFile(outside, "History")
                 .Exec("INSERT INTO urls (url, last_visit_time) VALUES ('https://x.example/', 0)");
             fs::create_symlink(outside, p);
         },
         "eine Verknüpfung aus dem Profil heraus"},
        {"unknown schema", "History",
         [](const std::string& p) { SqlFile(p).Exec("CREATE TABLE fremd (a, b);"); },
         "unbekannter Aufbau der Datenbank"},
        {"cache link", "Code Cache",
         [&](const std::string& p) { fs::create_directory_symlink(prefix_.root(), p); },
         "eine Verknüpfung aus dem Profil heraus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = profile_.Host(c.file);
        fs::remove_all(profile_.userDataHost());
        profile_.WriteAll();
        profile_.WriteCookies("Cookies");
        fs::remove_all(path);
        fs::remove(outside);
        c.spoil(path);
        // Bytes are captured only for a regular file that is not a link. The empty case also
        // captures "", and so skips the comparison below.
        const std::string before =
            fs::is_regular_file(path) && !fs::is_symlink(path) ? ReadHostFile(path) : "";
        Run(chromium::Flags::All());
        // The report names only the last '/' segment of the host path. The log expects the Windows
        // path ending with a backslash, the file, and the reason in German.
        EXPECT_NE(Report().find(path.substr(path.rfind('/') + 1) + " nicht geändert"),
                  std::string::npos)
            << Report();
        EXPECT_NE(Log().find(std::string("\\") + c.file + " (" + c.why + "), nichts geändert"),
                  std::string::npos)
            << Log();
        if (!before.empty()) EXPECT_EQ(ReadHostFile(path), before);
        if (HostExists(outside)) EXPECT_EQ(SqlFile(outside).Number("SELECT COUNT(*) FROM urls"), 1);
        EXPECT_TRUE(fs::exists(prefix_.root()));
        // A history that could not be read keeps the favicons of its pages.
        if (std::string(c.file) == "History")
            EXPECT_EQ(
                SqlFile(profile_.Host("Favicons")).Number("SELECT COUNT(*) FROM icon_mapping"), 2);
        // The other files of the profile were cleaned all the same.
        EXPECT_EQ(SqlFile(profile_.Host("Cookies")).Number("SELECT COUNT(*) FROM cookies"), 0);
    }
}

// The run log speaks the chosen language; the error log stays German, as every line of it.
TEST_F(ChromiumRulesTest, TheRunLogSpeaksTheLanguageTheErrorLogStaysGerman) {
    WriteHostFile(profile_.Host("Web Data"), "");
    // The English texts use the $Path$ and $Why$ placeholders. The report must show them filled
    // in, while the log keeps the German wording.
    ctx().language.Load("English", {{msg::kChromiumForms, "Chromium AutoComplete entries"},
                                    {msg::kChromiumNotChanged, "$Path$ not changed: $Why$"},
                                    {msg::kChromiumWhyEmpty, "empty file"}});
    Run(Only({Box::Forms}));
    EXPECT_NE(Report().find("Chromium AutoComplete entries"), std::string::npos) << Report();
    EXPECT_NE(Report().find("\\Web Data not changed: empty file"), std::string::npos) << Report();
    EXPECT_NE(Log().find("\\Web Data (leere Datei), nichts geändert"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("empty file"), std::string::npos) << Log();
}

TEST_F(ChromiumRulesTest, ARunningBrowserKeepsItsProfileAndIsNamed) {
    char host[256] = {};
    // The buffer is zeroed and one byte is held back, so the host name is always NUL-terminated.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    const std::string lock = profile_.userDataHost() + "/SingletonLock";
    // The lock names this host and this running test process, so the profile counts as in use:
    // nothing is deleted and the snapshot stays equal.
    fs::create_symlink(std::string(host) + "-" + std::to_string(::getpid()), lock);
    const auto before = Snapshot();
    EXPECT_EQ(Run(chromium::Flags::All()), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(Report().find("Google Chrome l"), std::string::npos) << Report();
    EXPECT_NE(Report().find("\\Default wird gerade benutzt"), std::string::npos) << Report();
    EXPECT_NE(Log().find("Google Chrome-Profil "), std::string::npos) << Log();
    EXPECT_NE(Log().find("(Prozess " + std::to_string(::getpid()) + ")"), std::string::npos)
        << Log();
    // While attended, the run adds no message to the UI.
    EXPECT_TRUE(prefix_.ui().messages.empty());
    // Unattended, standard error says it too.
    ctx().run.unattended = true;
    Run(chromium::Flags::All());
    ASSERT_EQ(prefix_.ui().messages.size(), 1u);
    EXPECT_NE(prefix_.ui().messages[0].text.find("Google Chrome l"), std::string::npos);
    ctx().run.unattended = false;

    // A link left behind by a browser that ended holds nothing.
    fs::remove(lock);
    fs::create_symlink(std::string(host) + "-999999999", lock);
    // With the stale lock, the run deletes cookies again.
    EXPECT_GT(Run(Only({Box::Cookies})), 0);
}

TEST_F(ChromiumRulesTest, ALockedDatabaseKeepsTheWholeProfile) {
    // The test's own connection holds an exclusive lock on History. Untouched cookies and the kept
    // "Current Session" show that the whole profile was skipped, not just History.
    SqlFile history(profile_.Host("History"));
    history.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
    EXPECT_EQ(Run(chromium::Flags::All()), 0);
    EXPECT_EQ(Cookies(), 3);
    EXPECT_TRUE(HostExists(profile_.Host("Current Session")));
    EXPECT_NE(Log().find("\\History ist gesperrt), nichts geändert"), std::string::npos) << Log();
    // The lock is released before the SqlFile goes out of scope.
    history.Exec("ROLLBACK;");
}

// The "cookies kept" case stores a keep list for kehrwisch.test, so only the other host's rows
// count.
TEST_F(ChromiumRulesTest, APreviewCountsWhatTheRunDeletesAndChangesNothing) {
    const struct {
        const char* name;
        chromium::Flags flags;
        const char* keep;
    } cases[] = {
        {"all", chromium::Flags::All(), ""},
        {"history and typed", Only({Box::History, Box::Typed}), ""},
        {"typed", Only({Box::Typed}), ""},
        {"cookies kept", Only({Box::Cookies}), "kehrwisch.test - *;;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(profile_.userDataHost());
        profile_.WriteAll();
        profile_.WriteCookies("Cookies");
        SetConfig(ctx(), kSection, "Save_Cookie_CR", c.keep);
        const auto before = Snapshot();
        const double previewed = Preview(c.flags);
        EXPECT_EQ(Snapshot(), before);
        // A positive count keeps the comparison below from passing as zero equals zero.
        EXPECT_GT(previewed, 0);
        // The real run on the same unchanged files must delete exactly as many items as the
        // preview counted.
        EXPECT_EQ(Run(c.flags), previewed);
    }
}

}  // namespace
}  // namespace kw::test
