/*
 * Runs MozillaCleaner through the CleanerTest fixture on profiles of the older layout, with
 * places.sqlite holding moz_favicons, downloads.sqlite and text files such as prefs.js,
 * cookies.txt and localstore.rdf. Each test writes the files it needs, runs with chosen
 * NetscapeFlags and checks the count returned, which adds one per deleted row, line or file, so
 * expected values are written as sums per source. Further tests check the tables and files left
 * behind, the report, the log and the messages shown, and cover preview runs, locked or incomplete
 * databases, several chosen profiles and the hint shown when no profile is chosen.
 */
#include "cleaners/mozilla/MozillaCleaner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cleaners/mozilla/CleanerFixture.h"

namespace kw::test {
namespace {

using NetscapeCleanerTest = CleanerTest;

TEST_F(NetscapeCleanerTest, HistoryWithTypedUrlsEmptiesVisitsAndKeepsBookmarkedPlaces) {
    profile_.WritePlaces();
    // History 4: places with visits that are not typed (2, 3) and bookmarked ones (3, 4).
    // URLs 3: the typed place 1 and its two visits; its favicon went with the history.
    EXPECT_EQ(Run(Only({NetscapeFlags::History, NetscapeFlags::Urls})), 4 + 3);
    FixtureDb db = Places();
    EXPECT_EQ(db.Number("SELECT COUNT(*) FROM moz_historyvisits"), 0);
    // Places 3 and 4 stay because they are bookmarked; only the favicon of place 3 and the keyword
    // lz remain, and all 8 bookmarks stay.
    EXPECT_EQ(db.Column("SELECT id FROM moz_places ORDER BY id"), "3,4");
    EXPECT_EQ(db.Column("SELECT id FROM moz_favicons ORDER BY id"), "3");
    EXPECT_EQ(db.Column("SELECT keyword FROM moz_keywords"), "lz");
    EXPECT_EQ(db.Number("SELECT COUNT(*) FROM moz_inputhistory"), 0);
    EXPECT_EQ(db.Number("SELECT COUNT(*) FROM moz_bookmarks"), 8);
}

TEST_F(NetscapeCleanerTest, HistoryWithoutTypedUrlsTakesTypedPlacesToo) {
    profile_.WritePlaces();
    // Of the 7 visits written, 6 are counted, yet the table ends empty: the embedded visit is
    // deleted without being counted.
    EXPECT_EQ(Run(Only({NetscapeFlags::History})), 6);  // every visit but the embedded one
    FixtureDb db = Places();
    EXPECT_EQ(db.Number("SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_EQ(db.Column("SELECT id FROM moz_places ORDER BY id"), "3,4");
    // Bookmarked place 4 has no favicon and most bookmarks no keyword: the unused favicons and
    // keywords still go.
    EXPECT_EQ(db.Column("SELECT id FROM moz_favicons ORDER BY id"), "3");
    EXPECT_EQ(db.Column("SELECT keyword FROM moz_keywords"), "lz");
}

TEST_F(NetscapeCleanerTest, TypedUrlsAloneLeaveTheOtherHistory) {
    profile_.WritePlaces();
    profile_.WriteText("prefs.js",
                       "user_pref(\"browser.history.last_page_visited\", \"http://x/\");\n"
                       "user_pref(\"browser.url_history.URL_1\", \"http://a/\");\n"
                       "user_pref(\"browser.url_history.URL_2\", \"http://b/\");\n");
    profile_.WriteText("localstore.rdf",
                       "<RDF:RDF>\n  <RDF:Seq RDF:about=\"nc:urlbar-history\">\n"
                       "    <RDF:li>http://a/</RDF:li>\n  </RDF:Seq>\n</RDF:RDF>\n");
    // Text files 1 + 2 + 1; places.sqlite: favicon 1, two visits, place 1.
    EXPECT_EQ(Run(Only({NetscapeFlags::Urls})), 4 + 4);
    FixtureDb db = Places();
    EXPECT_EQ(db.Column("SELECT id FROM moz_places ORDER BY id"), "2,3,4,5");
    // Only the two visits of typed place 1 are gone: 7 - 2 leaves 5, and places 2 to 5 stay.
    EXPECT_EQ(db.Number("SELECT COUNT(*) FROM moz_historyvisits"), 5);
    EXPECT_EQ(ReadHostFile(profile_.Host("prefs.js")), "");
    // All three lines leave prefs.js, last_page_visited included; localstore.rdf keeps its Seq
    // element and loses only the li.
    EXPECT_EQ(ReadHostFile(profile_.Host("localstore.rdf")),
              "<RDF:RDF>\n  <RDF:Seq RDF:about=\"nc:urlbar-history\">\n  </RDF:Seq>\n</RDF:RDF>\n");
}

TEST_F(NetscapeCleanerTest, KeepListWithHostAndStarSparesItsCookiesInBothStores) {
    profile_.WriteCookies();
    profile_.WriteText("cookies.txt",
                       "# Netscape HTTP Cookie File\n"
                       "www.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t1\n"
                       ".other.net\tTRUE\t/\tFALSE\t1999999999\tz\t2\n");
    // A name with a quote and SQL in it is only a name.
    Keep("www.keep.org - *;;.example.com - id;;o'hara.net - x;;x') OR 1=1 -- - y;;");
    EXPECT_EQ(Run(Only({NetscapeFlags::Cookies})), 1 + 3);
    FixtureDb db(profile_.Host("cookies.sqlite"), "");
    EXPECT_EQ(db.Column("SELECT host || ' - ' || name FROM moz_cookies ORDER BY id"),
              ".example.com - id,www.keep.org - a,www.keep.org - b,o'hara.net - x");
    // cookies.txt is rewritten with its header and the spared line, not deleted.
    EXPECT_EQ(ReadHostFile(profile_.Host("cookies.txt")),
              "# Netscape HTTP Cookie File\nwww.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t1\n");
    EXPECT_NE(Log().find("Info: 4 Cookies(NN) beim Löschen auslassen"), std::string::npos);
}

TEST_F(NetscapeCleanerTest, WithoutKeepListEveryCookieGoesAndCookiesTxtIsDeleted) {
    profile_.WriteCookies();
    profile_.WriteText("cookies.txt",
                       "# Netscape HTTP Cookie File\n\n"
                       "a.de\tTRUE\t/\tFALSE\t1\tk\tv\nb.de\tTRUE\t/\tFALSE\t1\tn\tv\n");
    // Two lines of cookies.txt plus 7 database cookies; the blank line after the header counts for
    // nothing, and with nothing to keep the text file is deleted outright.
    EXPECT_EQ(Run(Only({NetscapeFlags::Cookies})), 2 + 7);
    EXPECT_FALSE(HostExists(profile_.Host("cookies.txt")));
    FixtureDb db(profile_.Host("cookies.sqlite"), "");
    EXPECT_EQ(db.Number("SELECT COUNT(*) FROM moz_cookies"), 0);
}

TEST_F(NetscapeCleanerTest, TextFilesThatCannotBeReadAreToldWithTheirPaths) {
    // A FIFO would block a reader that waited for a writer; it is refused at once.
    ASSERT_EQ(::mkfifo(profile_.Host("downloads.rdf").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(profile_.Host("prefs.js").c_str(), 0600), 0);
    profile_.WriteDownloads(2);
    // Both text files are FIFOs, so only the 2 downloads in downloads.sqlite are counted.
    EXPECT_EQ(Run(Only({NetscapeFlags::Downloads, NetscapeFlags::Urls})), 2)
        << "the database is still cleaned";
    const auto& told = prefix_.ui().messages;
    std::string all;
    for (const auto& message : told) all += message.text + "\n---\n";
    // One message per unreadable file, each naming its path; the message spells the first as
    // Downloads.rdf.
    ASSERT_EQ(told.size(), 2u) << "each file once: " << all;
    EXPECT_NE(all.find("CountRdfDownloads auf."), std::string::npos) << all;
    EXPECT_NE(all.find(profile_.folder() + "\\Downloads.rdf: "), std::string::npos) << all;
    EXPECT_NE(all.find(profile_.folder() + "\\prefs.js: "), std::string::npos) << all;
    EXPECT_NE(Log().find("Fehler bei CountRdfDownloads - " + profile_.folder()), std::string::npos);
}

TEST_F(NetscapeCleanerTest, DownloadsAndFormHistory) {
    profile_.WriteDownloads(3);
    profile_.WriteFormHistory(4);
    profile_.WriteText("downloads.rdf", "<NC:URL resource=\"a\"/><NC:URL resource=\"b\"/>");
    profile_.WriteText("formhistory.dat", "x");
    // The two NC:URL resources of downloads.rdf plus the 3 database downloads make 5;
    // formhistory.dat counts 1 beside the 4 entries of formhistory.sqlite.
    EXPECT_EQ(Run(Only({NetscapeFlags::Downloads})), 2 + 3);
    EXPECT_EQ(Run(Only({NetscapeFlags::AutoComplete})), 1 + 4);
    EXPECT_FALSE(HostExists(profile_.Host("downloads.rdf")));
    EXPECT_FALSE(HostExists(profile_.Host("formhistory.dat")));
    EXPECT_EQ(FixtureDb(profile_.Host("downloads.sqlite"), "")
                  .Number("SELECT COUNT(*) FROM moz_downloads"),
              0);
    EXPECT_EQ(FixtureDb(profile_.Host("formhistory.sqlite"), "")
                  .Number("SELECT COUNT(*) FROM moz_formhistory"),
              0);
}

TEST_F(NetscapeCleanerTest, OldHistoryFilesAndTheCacheFolder) {
    profile_.WriteText("history.dat", "h");
    profile_.WriteText("sessionstore.js", "s");
    profile_.WriteText("Cache\\_CACHE_001_", "1234");
    profile_.WriteText("Cache\\0\\AB\\cd", "56");
    // history.dat and sessionstore.js count one file each for History; the cache run counts its
    // two files.
    EXPECT_EQ(Run(Only({NetscapeFlags::History})), 2);
    EXPECT_EQ(Run(Only({NetscapeFlags::Cache})), 2);
    EXPECT_FALSE(HostExists(profile_.Host("history.dat")));
    EXPECT_FALSE(HostExists(profile_.Host("sessionstore.js")));
    // The Cache folder itself stays, while the subfolder 0 with its files goes.
    EXPECT_TRUE(HostExists(profile_.Host("Cache")));
    EXPECT_FALSE(HostExists(profile_.Host("Cache/0")));
    // bytesTotal sums over both runs on the shared context: 1 + 1 for "h" and "s", then 4 + 2 for
    // the cache files.
    EXPECT_EQ(ctx().run.bytesTotal, 2 + 6);
}

TEST_F(NetscapeCleanerTest, ALockedDatabaseChangesNothingCountsZeroAndSaysWhy) {
    profile_.WritePlaces();
    FixtureDb browser(profile_.Host("places.sqlite"), "");
    // The open exclusive transaction of another connection keeps the cleaner from writing
    // places.sqlite.
    browser.Exec("BEGIN EXCLUSIVE; UPDATE moz_places SET title = title;");
    // Neither History nor Urls counts anything once the database cannot be changed.
    EXPECT_EQ(Run(Only({NetscapeFlags::History, NetscapeFlags::Urls})), 0);
    browser.Exec("ROLLBACK;");
    // After the rollback all 7 visits and 5 places are still there, so nothing was written.
    EXPECT_EQ(browser.Number("SELECT COUNT(*) FROM moz_historyvisits"), 7);
    EXPECT_EQ(browser.Number("SELECT COUNT(*) FROM moz_places"), 5);
    const std::string line = "Fehler bei Clear_Chronik_FF3: " + profile_.folder() +
                             "\\places.sqlite (database is locked), nichts geändert";
    EXPECT_NE(Log().find(line), std::string::npos) << Log();
}

TEST_F(NetscapeCleanerTest, ADatabaseWithoutAnExpectedTableChangesNothing) {
    profile_.WritePlaces();
    // A missing table stops the whole History action: nothing is counted, the visits stay, and
    // SQLite's message names the table as the cleaner's SQL spells it.
    Places().Exec("DROP TABLE moz_favicons;");
    EXPECT_EQ(Run(Only({NetscapeFlags::History})), 0);
    EXPECT_EQ(Places().Number("SELECT COUNT(*) FROM moz_historyvisits"), 7);
    EXPECT_NE(Log().find("no such table: MOZ_FAVICONS"), std::string::npos) << Log();
}

TEST_F(NetscapeCleanerTest, APreviewCountsWhatTheRunThenDeletesAndChangesNothing) {
    profile_.WritePlaces();
    profile_.WriteCookies();
    profile_.WriteFormHistory(2);
    profile_.WriteDownloads(1);
    profile_.WriteText("prefs.js", "user_pref(\"browser.url_history.URL_1\", \"http://a/\");\n");
    profile_.WriteText("cookies.txt", "a.de\tTRUE\t/\tFALSE\t1\tk\tv\n");
    Keep("www.keep.org - *;;");
    const std::vector<std::string> files = {"places.sqlite",      "cookies.sqlite",
                                            "prefs.js",           "cookies.txt",
                                            "formhistory.sqlite", "downloads.sqlite"};
    std::vector<std::string> contents;
    for (const std::string& file : files) contents.push_back(ReadHostFile(profile_.Host(file)));

    ctx().run.preview = true;
    const double preview = Run(NetscapeFlags::All());
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadHostFile(profile_.Host(files[i])), contents[i]) << files[i];
    // A preview writes no report text.
    EXPECT_EQ(ctx().report.Text(), "");

    ctx().run.preview = false;
    const double real = Run(NetscapeFlags::All());
    EXPECT_EQ(preview, real);
    EXPECT_EQ(real, (1 + 5) + 4 + (1 + 3) + 1 + 2);

    const auto& groups = ctx().preview.Groups();
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front().heading, "Cookies des Netscape/Mozilla - Profile 1");
    EXPECT_EQ(groups.front().entries.front(), "a.de - k");
    // One line per cookie, from the text file and the database alike, then the count.
    EXPECT_EQ(groups.front().entries.size(), 1u + 5u + 1u);
    EXPECT_EQ(groups.front().entries.back(), "6 Einträge/Dateien");
}

TEST_F(NetscapeCleanerTest, TwoProfilesEachGetAHeadLine) {
    FirefoxProfile second(prefix_, "efgh5678.zweites");
    // The third chosen folder does not exist, so its section says only that the profile was not
    // found.
    Choose({profile_.folder(), second.folder(), "C:\\gibt\\es\\nicht"});
    profile_.WriteFormHistory(1);
    second.WriteFormHistory(2);
    // One form entry of the first profile and two of the second make 3.
    EXPECT_EQ(Run(Only({NetscapeFlags::AutoComplete})), 3);
    const std::string& report = ctx().report.Text();
    const std::size_t one = report.find("=== Netscape/Mozilla Profile 1 ===");
    const std::size_t two = report.find("=== Netscape/Mozilla Profile 2 ===");
    const std::size_t three = report.find(
        "=== Netscape/Mozilla Profile 3 ===\r\n"
        "Profile konnte nicht gefunden werden !");
    ASSERT_NE(one, std::string::npos) << report;
    ASSERT_NE(two, std::string::npos) << report;
    ASSERT_NE(three, std::string::npos) << report;
    // Each profile's AutoComplete section follows its own head line, in the order chosen.
    EXPECT_LT(one, report.find("Mozilla AutoComplete"));
    EXPECT_LT(report.find("Mozilla AutoComplete"), two);
    EXPECT_LT(two, report.rfind("Mozilla AutoComplete"));
    EXPECT_EQ(ctx().report.IsMarkedDone("netscape_pic", NetscapeFlags::AutoComplete), true);
}

TEST_F(NetscapeCleanerTest, OneProfileHasNoHeadLine) {
    profile_.WriteFormHistory(1);
    Run(Only({NetscapeFlags::AutoComplete}));
    EXPECT_EQ(ctx().report.Text().find("==="), std::string::npos);
}

// With none chosen and none existing, the report says none was found and no message is shown,
// since there is nothing to choose.
TEST_F(NetscapeCleanerTest, NoChosenProfileSaysWhyAndHintsOnlyInteractively) {
    Choose({});
    Run(Only({NetscapeFlags::Cookies}));
    EXPECT_EQ(ctx().report.Text(), "Kein Netscape-Profile gefunden!");
    EXPECT_TRUE(prefix_.ui().messages.empty());

    prefix_.WriteFile("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\profiles.ini",
                      "[Profile0]\nIsRelative=1\nPath=Profiles/abcd1234.default\n");
    ctx().report.SetText("");
    // Once a profile exists but none is chosen, the report text differs; an unattended run shows
    // no message.
    ctx().run.unattended = true;
    Run(Only({NetscapeFlags::Cookies}));
    EXPECT_EQ(ctx().report.Text(), "Kein Netscape-Profile gewählt!");
    EXPECT_TRUE(prefix_.ui().messages.empty());

    ctx().run.unattended = false;
    Run(Only({NetscapeFlags::Cookies}));
    // An interactive run shows the hint once; setting NNMessage to "0" turns it off, so the count
    // stays at one.
    ASSERT_EQ(prefix_.ui().messages.size(), 1u);
    EXPECT_EQ(prefix_.ui().messages[0].text,
              "Wählen Sie erst über Menü 'Extras'\r\nein Netscape-Profile aus!");
    SetConfig(ctx(), kSection, "NNMessage", "0");
    Run(Only({NetscapeFlags::Cookies}));
    EXPECT_EQ(prefix_.ui().messages.size(), 1u);
}

TEST_F(NetscapeCleanerTest, AllesLoeschenWaitsForAChosenProfileWhileOneExists) {
    MozillaCleaner cleaner;
    Choose({});
    // Without any profile there is nothing to choose, so clearing everything may go ahead.
    EXPECT_TRUE(cleaner.AllowClearAll(ctx())) << "no profile at all: nothing to choose";

    prefix_.WriteFile("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\profiles.ini",
                      "[Profile0]\nIsRelative=1\nPath=Profiles/abcd1234.default\n");
    // An existing but unchosen profile stops the clear and shows the hint.
    EXPECT_FALSE(cleaner.AllowClearAll(ctx()));
    ASSERT_EQ(prefix_.ui().messages.size(), 1u);
    EXPECT_EQ(prefix_.ui().messages[0].text,
              "Wählen Sie erst über Menü 'Extras'\r\nein Netscape-Profile aus!");

    SetConfig(ctx(), kSection, "NNMessage", "0");
    EXPECT_TRUE(cleaner.AllowClearAll(ctx())) << "the hint is turned off";
    SetConfig(ctx(), kSection, "NNMessage", "");
    Choose({profile_.folder()});
    // A chosen profile lets the clear go ahead without a further message.
    EXPECT_TRUE(cleaner.AllowClearAll(ctx()));
    EXPECT_EQ(prefix_.ui().messages.size(), 1u);
}

TEST_F(NetscapeCleanerTest, TheRunTakesTheChosenBoxesAsItsActions) {
    profile_.WriteFormHistory(2);
    profile_.WriteDownloads(1);
    ActionBox autoComplete;
    autoComplete.index = NetscapeFlags::AutoComplete;
    // The box index names the action, so only form history is cleared and the single download row
    // stays.
    MozillaCleaner().Run(ctx(), Selection{{&autoComplete}});
    EXPECT_EQ(FixtureDb(profile_.Host("formhistory.sqlite"), "")
                  .Number("SELECT COUNT(*) FROM moz_formhistory"),
              0);
    EXPECT_EQ(FixtureDb(profile_.Host("downloads.sqlite"), "")
                  .Number("SELECT COUNT(*) FROM moz_downloads"),
              1);
}

TEST_F(NetscapeCleanerTest, NoActionChosenDoesNothing) {
    Choose({});
    // With no action chosen the run writes no report text at all, not even the line about a
    // missing profile.
    Run(NetscapeFlags());
    EXPECT_EQ(ctx().report.Text(), "");
}

}  // namespace
}  // namespace kw::test
