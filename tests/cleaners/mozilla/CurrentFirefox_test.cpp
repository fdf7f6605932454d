// The cleaner on a profile of today's Firefox: databases of the schema that firefox-esr writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cleaners/mozilla/CleanerFixture.h"
#include "cleaners/mozilla/NetscapeProfiles.h"
#include "cleaners/mozilla/ProfileDatabases.h"
#include "support/FakeUserInterface.h"

namespace kw::test {
namespace {

// Fixture for every test below: the constructor writes today's places data into the profile, and
// the helpers read tables back out of places.sqlite and favicons.sqlite, so each expectation
// compares against a plain string or count.
class CurrentFirefoxTest : public CleanerTest {
  protected:
    // Runs before each test body, so tests that overwrite favicons.sqlite, add a lock or open
    // extra connections start from the same written places data.
    CurrentFirefoxTest() { profile_.WriteCurrentPlaces(); }
    FixtureDb Favicons() { return Db("favicons.sqlite"); }
    // Ordering by the first selected column keeps the comma-joined result stable, so "3,5,6" can
    // be compared literally; table and column are pasted into the SQL unquoted, which suits only
    // the fixed names used here.
    std::string Ids(const std::string& table, const std::string& column = "id") {
        return Places().Column("SELECT " + column + " FROM " + table + " ORDER BY 1");
    }
    long long Rows(const std::string& table) {
        return Places().Number("SELECT COUNT(*) FROM " + table);
    }
};

// History alone counts the 8 visits it deletes and removes each place that no bookmark or keyword
// holds, together with the origins, metadata, input history and icons that pointed at those
// places.
TEST_F(CurrentFirefoxTest, HistoryTakesEveryVisitAndTheUnheldPlacesWithAllThatPointsAtThem) {
    EXPECT_EQ(Run(Only({NetscapeFlags::History})), 8);  // the visits
    EXPECT_EQ(Rows("moz_historyvisits"), 0);
    EXPECT_EQ(Rows("moz_historyvisits_extra"), 0);
    // Kept: 3 bookmarked (and typed), 5 held by its keyword, 6 bookmarked.
    EXPECT_EQ(Ids("moz_places"), "3,5,6");
    // A NULL date shows as "-", so "0/-/1" for place 3 reads: visit_count 0, no last_visit_date,
    // recalc_frecency 1; place 5 ends with recalc_frecency 0.
    EXPECT_EQ(Places().Column("SELECT visit_count || '/' || IFNULL(last_visit_date, '-') || '/' || "
                              "recalc_frecency FROM moz_places ORDER BY id"),
              "0/-/1,0/-/0,0/-/1");
    EXPECT_EQ(Ids("moz_origins"), "3,5,6");
    // Only the input entry "gem" is left, so History alone drops the input history of removed
    // places but not all of it; the next test empties it through the typed addresses.
    EXPECT_EQ(Ids("moz_inputhistory", "input"), "gem");
    EXPECT_EQ(Ids("moz_places_extra", "place_id"), "3");
    EXPECT_EQ(Rows("moz_places_metadata"), 0);
    EXPECT_EQ(Rows("moz_places_metadata_search_queries"), 0);
    // The download of the kept place 6 is the download list's to take.
    EXPECT_EQ(Ids("moz_annos"), "3,4");
    // Bookmarks and keywords are untouched: all 10 bookmarks stay and both keywords survive with
    // the places they hold.
    EXPECT_EQ(Rows("moz_bookmarks"), 10);
    EXPECT_EQ(Ids("moz_keywords", "keyword"), "gm,kw");

    FixtureDb icons = Favicons();
    // Only page 3 keeps an entry in the favicons database, and its single mapping is page 3 to
    // icon 3.
    EXPECT_EQ(icons.Column("SELECT id FROM moz_pages_w_icons ORDER BY id"), "3");
    EXPECT_EQ(icons.Column("SELECT page_id || '-' || icon_id FROM moz_icons_to_pages"), "3-3");
    // Icon 3 still serves page 3, the root icon 5 the kept site gemerkt.example.
    EXPECT_EQ(icons.Column("SELECT id FROM moz_icons ORDER BY id"), "3,5");
}

TEST_F(CurrentFirefoxTest, HistoryLeavesTheTypedPlacesToTheTypedAddressesWhenBothRun) {
    // History: 8 visits. Typed addresses: place 2, and the input history of 2 and 3.
    EXPECT_EQ(Run(Only({NetscapeFlags::History, NetscapeFlags::Urls})), 8 + 1 + 2);
    EXPECT_EQ(Ids("moz_places"), "3,5,6");
    // With the typed addresses also chosen, the input history is emptied completely, "gem"
    // included, while the places end as with History alone, so neither action counts a row twice.
    EXPECT_EQ(Rows("moz_inputhistory"), 0);
    EXPECT_EQ(Ids("moz_origins"), "3,5,6");
    EXPECT_EQ(Favicons().Column("SELECT id FROM moz_icons ORDER BY id"), "3,5");
}

TEST_F(CurrentFirefoxTest, TypedAddressesAloneTakeTheUnheldTypedPlacesAndTheInputHistory) {
    // The count is place 2 plus its two input-history rows; place 2 is the only place removed.
    EXPECT_EQ(Run(Only({NetscapeFlags::Urls})), 1 + 2);
    EXPECT_EQ(Ids("moz_places"), "1,3,4,5,6,7");
    // One of the 8 visits that History counts is gone with place 2, yet it is not part of the 1 +
    // 2 returned here.
    EXPECT_EQ(Rows("moz_historyvisits"), 7);
    EXPECT_EQ(Rows("moz_inputhistory"), 0);
    EXPECT_EQ(Ids("moz_origins"), "1,3,4,5,6");
    EXPECT_EQ(Favicons().Column("SELECT id FROM moz_pages_w_icons ORDER BY id"), "1,3");
}

TEST_F(CurrentFirefoxTest, TheDownloadListTakesItsAnnotationsVisitsAndThePlacesOnlyTheyHeld) {
    // The download list counts 2 and removes place 4, the one held only by its download, while the
    // bookmarked download place 6 stays.
    EXPECT_EQ(Run(Only({NetscapeFlags::Downloads})), 2);
    EXPECT_EQ(Ids("moz_places"), "1,2,3,5,6,7");
    EXPECT_EQ(Rows("moz_annos"), 0);
    // Download visits are those of visit_type 7; none remain, and 8 - 2 leaves the 6 visits
    // counted below.
    EXPECT_EQ(Places().Number("SELECT COUNT(*) FROM moz_historyvisits WHERE visit_type = 7"), 0);
    // The bookmarked download keeps its other visit, and that visit's date.
    EXPECT_EQ(Places().Number("SELECT last_visit_date FROM moz_places WHERE id = 6"),
              1797125606800000);
    EXPECT_EQ(Rows("moz_historyvisits"), 6);
    EXPECT_EQ(Ids("moz_origins"), "1,2,3,5,6");
}

TEST_F(CurrentFirefoxTest, FormEntriesGoWithTheSitesTheyWereUsedOn) {
    // Three entries are written, so the expected count of 3 is one per form entry; the sources and
    // the table linking entries to sources must be emptied along with them.
    profile_.WriteCurrentFormHistory(3);
    EXPECT_EQ(Run(Only({NetscapeFlags::AutoComplete})), 3);
    FixtureDb db = Db("formhistory.sqlite");
    for (const char* table : {"moz_formhistory", "moz_sources", "moz_history_to_sources"})
        EXPECT_EQ(db.Number(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(CurrentFirefoxTest, CookiesOfTodaysSchema) {
    profile_.WriteCookies("firefox/cookies");
    Keep("www.keep.org - *;;");
    EXPECT_EQ(Run(Only({NetscapeFlags::Cookies})), 5);
    EXPECT_EQ(Db("cookies.sqlite").Column("SELECT name FROM moz_cookies ORDER BY name"), "a,b");
}

TEST_F(CurrentFirefoxTest, SessionFilesGoWithTheHistory) {
    // The profile paths use backslashes even on this host, so "sessionstore-backups\\" names a
    // file inside that folder; the four session files add 4 to the 8 visits.
    profile_.WriteText("sessionstore.jsonlz4", "mozLz40");
    for (const char* name : {"recovery.jsonlz4", "recovery.baklz4", "previous.jsonlz4"})
        profile_.WriteText(std::string("sessionstore-backups\\") + name, "mozLz40");
    EXPECT_EQ(Run(Only({NetscapeFlags::History})), 8 + 4);
    EXPECT_FALSE(HostExists(profile_.Host("sessionstore.jsonlz4")));
    // The backups folder itself is kept and only its files go.
    EXPECT_TRUE(std::filesystem::is_empty(profile_.Host("sessionstore-backups")));
}

TEST_F(CurrentFirefoxTest, APreviewCountsWhatTheRunDeletesAndChangesNoFile) {
    profile_.WriteCurrentFormHistory(2);
    profile_.WriteCookies("firefox/cookies");
    profile_.WriteText("sessionstore.jsonlz4", "mozLz40");
    const std::vector<std::string> files = {"places.sqlite", "favicons.sqlite",
                                            "formhistory.sqlite", "cookies.sqlite",
                                            "sessionstore.jsonlz4"};
    std::vector<std::string> contents;
    // The bytes of each file are taken before the preview so the comparison after it catches any
    // write, even one that leaves the row counts alone.
    for (const std::string& file : files) contents.push_back(ReadHostFile(profile_.Host(file)));

    // preview is a flag on the shared run context, so it stays on until it is set back before the
    // real run.
    ctx().run.preview = true;
    const double preview = Run(NetscapeFlags::All());
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadHostFile(profile_.Host(files[i])), contents[i]) << files[i];

    ctx().run.preview = false;
    const double real = Run(NetscapeFlags::All());
    EXPECT_EQ(preview, real);
    // Cookies 7, history 8 visits + 1 session file, typed 1 place + 2 input, downloads: the
    // kept place 6 (place 4 went with the history), form entries 2.
    EXPECT_EQ(real, 7 + 9 + 3 + 1 + 2);
    EXPECT_EQ(Ids("moz_places"), "3,5,6");
    // With the download list chosen, every annotation goes, including those of the kept place 3.
    EXPECT_EQ(Rows("moz_annos"), 0);
}

/// Whether a text occurs anywhere in the bytes of a file (false for a missing file).
bool FileHolds(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream failed, the iterator range is then empty, and find on the
    // empty string gives npos.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.find(text) != std::string::npos;
}

// The gone list holds addresses of visits, typed places, the download, a removed icon page and a
// search text; gemerkt.example must survive, so the check cannot pass merely because a file was
// emptied.
TEST_F(CurrentFirefoxTest, NoDeletedAddressIsLeftInTheBytesOfTheFilesOrTheirLogs) {
    const std::vector<std::string> gone = {"besucht.example",    "getippt.example",
                                           "//download.example", "weg.example",
                                           "neu.example",        "geheime suche"};
    // Another connection keeps the write-ahead logs from going away with the cleaner's own,
    // and they are full of addresses.
    FixtureDb places = Places(), favicons = Favicons();
    // Turning off the automatic checkpoint on this second connection keeps its write-ahead log in
    // place when the cleaner closes its own; updating every place writes their pages, with their
    // addresses, into places.sqlite-wal.
    places.Exec("PRAGMA wal_autocheckpoint = 0; UPDATE moz_places SET frecency = frecency + 1;");
    // Page 5 with neu.example is added only through the favicons log, so the cleaner has to remove
    // a row that exists only there.
    favicons.Exec(
        "PRAGMA wal_autocheckpoint = 0; INSERT INTO moz_pages_w_icons VALUES (5, "
        "'https://neu.example/', 5);");
    // These asserts prove the addresses are really in the logs before the run, so their absence
    // afterwards means the cleaner overwrote them.
    ASSERT_TRUE(FileHolds(profile_.Host("places.sqlite-wal"), "besucht.example"));
    ASSERT_TRUE(FileHolds(profile_.Host("favicons.sqlite-wal"), "weg.example"));

    // Only a positive count is required; the subject is the file bytes, not the count.
    EXPECT_GT(Run(Only({NetscapeFlags::History, NetscapeFlags::Urls})), 0);
    for (const char* file :
         {"places.sqlite", "places.sqlite-wal", "favicons.sqlite", "favicons.sqlite-wal"})
        for (const std::string& text : gone)
            EXPECT_FALSE(FileHolds(profile_.Host(file), text)) << text << " in " << file;
    EXPECT_TRUE(FileHolds(profile_.Host("places.sqlite"), "gemerkt.example"));
}

TEST_F(CurrentFirefoxTest, AChangeDeletesSecurelyInEveryFileItReaches) {
    ProfileDatabases databases(ctx());
    // The change opens places.sqlite as main and attaches favicons.sqlite under the schema name
    // "favicons"; both must have secure_delete on, since deleted rows in either file would
    // otherwise keep their bytes.
    DatabaseChange change(ctx(), databases, "Probe", profile_.folder() + "\\places.sqlite",
                          {{"favicons", profile_.folder() + "\\favicons.sqlite"}});
    ASSERT_TRUE(change.IsAttached("favicons"));
    for (const char* schema : {"main", "favicons"}) {
        SqlTable rows;
        SQLite3Query(change.db(), "PRAGMA " + std::string(schema) + ".secure_delete;", rows);
        ASSERT_EQ(rows.size(), 1u) << schema;
        EXPECT_EQ(rows[0][0].integer, 1) << schema;
    }
}

TEST_F(CurrentFirefoxTest, ABrokenFaviconsFileDoesNotKeepTheHistoryFromGoing) {
    // 4096 bytes of 'x' make a file SQLite refuses as not a database; the history in places.sqlite
    // must still be cleaned, with the favicons file named in the log as left unchanged.
    WriteHostFile(profile_.Host("favicons.sqlite"), std::string(4096, 'x'));
    EXPECT_EQ(Run(Only({NetscapeFlags::History})), 8);
    EXPECT_EQ(Ids("moz_places"), "3,5,6");
    EXPECT_NE(Log().find("Fehler bei Clear_Chronik_FF3: " + profile_.folder() +
                         "\\favicons.sqlite (file is not a database), nicht geändert"),
              std::string::npos)
        << Log();
}

TEST_F(CurrentFirefoxTest, AProfileHeldByARunningBrowserIsLeftAsItIsAndNamed) {
    // The lock link names the test's own pid, a process that is certainly running, so the profile
    // counts as held by a browser.
    std::filesystem::create_symlink("127.0.0.1:+" + std::to_string(::getpid()),
                                    profile_.Host("lock"));
    const std::string places = ReadHostFile(profile_.Host("places.sqlite"));
    // With every action chosen nothing is counted and places.sqlite keeps its bytes; the report
    // and the log both name the profile, and the log also names the pid.
    EXPECT_EQ(Run(NetscapeFlags::All()), 0);
    EXPECT_EQ(ReadHostFile(profile_.Host("places.sqlite")), places);
    EXPECT_NE(ctx().report.Text().find("Profile " + profile_.folder() + " wird gerade benutzt"),
              std::string::npos)
        << ctx().report.Text();
    EXPECT_NE(Log().find("Fehler bei Clear_Netscape: Profile " + profile_.folder() +
                         " wird gerade benutzt (Prozess " + std::to_string(::getpid()) +
                         "), nichts geändert"),
              std::string::npos)
        << Log();
}

TEST_F(CurrentFirefoxTest, ALockLeftBehindByAnEndedBrowserDoesNotStopTheClean) {
    // The child exits at once; reaping it with waitpid matters because an unreaped child stays a
    // zombie whose pid still exists.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The lock link and an empty .parentlock point at an ended process, so the profile is treated
    // as free and the usual 8 visits go.
    std::filesystem::create_symlink("127.0.0.1:+" + std::to_string(child), profile_.Host("lock"));
    profile_.WriteText(".parentlock", "");
    EXPECT_EQ(Run(Only({NetscapeFlags::History})), 8);
}

// The program's own prefix of a Linux host: AppData is ~/.config, where today's Firefox keeps
// its profiles in mozilla/firefox; the lookup of AppData\Mozilla\FireFox finds them there.
TEST(HostPrefixTest, FindsTodaysProfileInTheXdgConfigFolderAndCleansIt) {
    // Every path and variable of the host comes from this environment under the temporary folder,
    // so the run reads no real home or configuration.
    TempDir temp;
    const std::string home = temp / "home";
    const platform::HostEnvironment env = {{"HOME", home},
                                           {"USER", "nutzer"},
                                           {"XDG_DATA_HOME", home + "/.local/share"},
                                           {"TMPDIR", temp / "tmp"},
                                           {"LANG", "de_DE.UTF-8"}};
    const std::string firefox = home + "/.config/mozilla/firefox";
    // The profile is relative to the firefox folder and marked Default, as the profiles.ini of an
    // installed firefox-esr is laid out.
    WriteHostFile(firefox + "/profiles.ini",
                  "[Profile0]\nName=default-esr\nIsRelative=1\nPath=x7k2m9qa.default-esr\n"
                  "Default=1\n\n[General]\nStartWithLastProfile=1\nVersion=2\n\n"
                  "[Install3B6073811A6ABF12]\nDefault=x7k2m9qa.default-esr\nLocked=1\n");
    WriteCurrentPlaces(firefox + "/x7k2m9qa.default-esr");
    const std::string prefix = home + "/.local/share/kehrwisch/prefix";
    std::string error;
    // The prefix is created under XDG_DATA_HOME before the host can open it; on failure the error
    // text is printed by the assertion.
    ASSERT_TRUE(platform::EnsureDefaultPrefix(prefix, env, error)) << error;
    auto host = platform::PosixPlatform::Open(prefix, env, error);
    ASSERT_TRUE(host) << error;
    FakeUserInterface ui;
    // The session takes its services from the opened host, with a fake user interface in place of
    // windows and messages.
    Session ctx(Services{host->registry(), host->files(), host->system(), host->recycleBin(),
                         host->clock(), host->random(), ui, host->internet()});

    SelectAllFireFoxProfiles(ctx);
    const std::vector<std::string> chosen = ChosenNetscapeProfiles(ctx);
    ASSERT_EQ(chosen.size(), 1u);
    // Chosen profiles are program-side paths; ToHostPath maps the one found back to the real
    // folder on this host.
    EXPECT_EQ(host->files().ToHostPath(chosen[0]), firefox + "/x7k2m9qa.default-esr");

    Clear_Netscape(ctx, Only({NetscapeFlags::History}));
    // itemTotal sums what the run deleted: the same 8 visits as with the fixture's profile.
    EXPECT_EQ(ctx.run.itemTotal, 8);
    FixtureDb places(firefox + "/x7k2m9qa.default-esr/places.sqlite", "");
    EXPECT_EQ(places.Number("SELECT COUNT(*) FROM moz_historyvisits"), 0);
}

}  // namespace
}  // namespace kw::test
