// The seven actions on a profile of today's schemas: what goes, what stays, the keep list, the
// counts, and that no deleted address is left in the bytes of the databases.
#include <filesystem>

#include "cleaners/chromium/ChromiumFixture.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

using chromium::Box;
namespace fs = std::filesystem;

// Counts only regular files in the whole tree, so a folder tree that keeps its folders but lost
// its files gives 0.
int FilesBelow(const std::string& folder) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// SetUp writes the whole profile before each test. Db opens a database by its profile-relative
// name. Rows appends table as it is, so "table WHERE ..." also works, as used later.
class ChromiumActionsTest : public ChromiumTest {
  protected:
    void SetUp() override { profile_.WriteAll(); }
    SqlFile Db(const std::string& file) { return SqlFile(profile_.Host(file)); }
    long long Rows(const std::string& file, const std::string& table) {
        return Db(file).Number("SELECT COUNT(*) FROM " + table);
    }
};

// The keep list holds "host - name" entries split by ";;". A leading dot on either side is
// ignored: "kehrwisch.test - *" keeps both kehrwisch cookies, so 1 of 3 goes. The last case keeps
// nothing, because "ehrwisch.test" is not the host and "Plain" differs in case.
TEST_F(ChromiumActionsTest, CookiesGoExceptTheKeptOnesWithOrWithoutTheLeadingDot) {
    const struct {
        const char* keep;
        double deleted;
        const char* left;
    } cases[] = {
        {"", 3, ""},
        {"kehrwisch.test - plain;;", 2, "kehrwisch.test - plain"},
        {".kehrwisch.test - plain;;", 2, "kehrwisch.test - plain"},
        {"kehrwisch.test - dom;;", 2, ".kehrwisch.test - dom"},
        {"kehrwisch.test - *;;", 1, ".kehrwisch.test - dom,kehrwisch.test - plain"},
        {".kehrwisch.test - *;;anders.example - sitzung;;", 0,
         ".kehrwisch.test - dom,anders.example - sitzung,kehrwisch.test - plain"},
        {"ehrwisch.test - *;;kehrwisch.test - Plain;;", 3, ""},
    };
    const std::string path = profile_.Host("Network\\Cookies");
    for (const auto& c : cases) {
        // The cookie file is rebuilt for every case, because the previous run deleted its rows.
        fs::remove(path);
        profile_.WriteCookies();
        SetConfig(ctx(), kSection, "Save_Cookie_CR", c.keep);
        EXPECT_EQ(Run(Only({Box::Cookies})), c.deleted) << c.keep;
        // Column joins the rows with commas; ordering by host_key puts the dotted host first.
        EXPECT_EQ(Db("Network\\Cookies")
                      .Column("SELECT host_key || ' - ' || name FROM cookies ORDER BY host_key"),
                  c.left)
            << c.keep;
    }
}

// A second cookie file in the older place doubles the count to 6. Each file must end with no rows,
// no "anders.example" in its bytes and no journal or WAL file beside it.
TEST_F(ChromiumActionsTest, CookiesOfBothPlacesGoAndNoNameStaysInTheFile) {
    profile_.WriteCookies("Cookies");
    EXPECT_EQ(Run(Only({Box::Cookies})), 6);
    for (const char* file : {"Network\\Cookies", "Cookies"}) {
        EXPECT_EQ(Rows(file, "cookies"), 0) << file;
        EXPECT_FALSE(FileHolds(profile_.Host(file), "anders.example")) << file;
        EXPECT_FALSE(HostExists(profile_.Host(file) + "-journal")) << file;
        EXPECT_FALSE(HostExists(profile_.Host(file) + "-wal")) << file;
    }
}

TEST_F(ChromiumActionsTest, HistoryTakesEveryPageAndWhatHangsOnItButNotTheBookmarksIcons) {
    // 3 pages go with every table that hangs on them. The download row and meta stay, and so do
    // the bookmark's icon mapping, favicon 2 and its bitmap.
    EXPECT_EQ(Run(Only({Box::History})), 3);
    for (const char* table :
         {"urls", "visits", "visit_source", "visited_links", "keyword_search_terms", "segments",
          "segment_usage", "content_annotations", "context_annotations", "clusters",
          "clusters_and_visits", "cluster_keywords"})
        EXPECT_EQ(Rows("History", table), 0) << table;
    EXPECT_EQ(Rows("History", "downloads"), 1);
    EXPECT_EQ(Rows("History", "meta"), 2);
    EXPECT_EQ(Db("Favicons").Column("SELECT page_url FROM icon_mapping"),
              "https://lesezeichen.example/");
    EXPECT_EQ(Db("Favicons").Column("SELECT id FROM favicons"), "2");
    EXPECT_EQ(Db("Favicons").Column("SELECT icon_id FROM favicon_bitmaps"), "2");
    EXPECT_EQ(Rows("Top Sites", "top_sites"), 0);
    EXPECT_EQ(Rows("Shortcuts", "omni_box_shortcuts"), 0);
    EXPECT_EQ(Rows("Network Action Predictor", "network_action_predictor"), 0);
    EXPECT_EQ(Rows("Shortcuts", "meta"), 2);
    EXPECT_FALSE(HostExists(profile_.Host("Visited Links")));
    // secure_delete and VACUUM: no deleted address is left in the bytes.
    for (const char* file : {"History", "Favicons", "Top Sites"})
        EXPECT_FALSE(FileHolds(profile_.Host(file), "geheim.example")) << file;
    // The download's file name stays, because downloads belong to another action.
    EXPECT_TRUE(FileHolds(profile_.Host("History"), "geheim.zip"));
}

// Typed alone deletes one page and leaves pages 1 and 3 with three visits. Run together with
// History, the count is 3, not 4, so the typed page is counted once.
TEST_F(ChromiumActionsTest, HistoryLeavesTheTypedPagesToTheTypedActionOfTheSameRun) {
    const struct {
        chromium::Flags flags;
        double count;
        const char* urlsLeft;
        long long visitsLeft;
    } cases[] = {
        {Only({Box::Typed}), 1, "1,3", 3},
        {Only({Box::History, Box::Typed}), 3, "", 0},
    };
    for (const auto& c : cases) {
        // The databases are rewritten for every case, because each run changes them.
        for (const char* file : {"History", "Shortcuts", "Top Sites", "Network Action Predictor"})
            fs::remove(profile_.Host(file));
        profile_.WriteHistory();
        profile_.WriteSmallDatabases();
        EXPECT_EQ(Run(c.flags), c.count);
        EXPECT_EQ(Db("History").Column("SELECT id FROM urls ORDER BY id"), c.urlsLeft);
        EXPECT_EQ(Rows("History", "visits"), c.visitsLeft);
        EXPECT_EQ(Rows("History", "visit_source WHERE id = 3"), 0);
        // The search term survives only while visits survive.
        EXPECT_EQ(Db("History").Column("SELECT term FROM keyword_search_terms"),
                  c.visitsLeft > 0 ? "Geheimsuche" : "");
        EXPECT_EQ(Rows("Shortcuts", "omni_box_shortcuts"), 0);
        EXPECT_FALSE(FileHolds(profile_.Host("History"), "getippt.example"));
    }
}

TEST_F(ChromiumActionsTest, DownloadsAndFormEntriesGoWhileAddressesCardsAndSearchEnginesStay) {
    // Downloads leave urls untouched, and Forms leave addresses, cards and search engines at one
    // row each.
    EXPECT_EQ(Run(Only({Box::Downloads})), 1);
    for (const char* table : {"downloads", "downloads_url_chains", "downloads_slices"})
        EXPECT_EQ(Rows("History", table), 0) << table;
    EXPECT_EQ(Rows("History", "urls"), 3);
    EXPECT_FALSE(FileHolds(profile_.Host("History"), "geheim.zip"));

    EXPECT_EQ(Run(Only({Box::Forms})), 3);
    EXPECT_EQ(Rows("Web Data", "autocomplete"), 0);
    EXPECT_EQ(Rows("Web Data", "autofill"), 0);
    for (const char* table : {"addresses", "credit_cards", "keywords"})
        EXPECT_EQ(Rows("Web Data", table), 1) << table;
    EXPECT_FALSE(FileHolds(profile_.Host("Web Data"), "Geheimeingabe"));
}

TEST_F(ChromiumActionsTest, CacheAndSessionsLoseTheirFilesAndKeepTheirFolders) {
    const double bytesBefore = ctx().run.bytesTotal;
    // Six cache files of 14 bytes each add 84 bytes to the run's total, while every cache folder
    // stays.
    EXPECT_EQ(Run(Only({Box::Cache})), 6);
    EXPECT_EQ(ctx().run.bytesTotal - bytesBefore, 6 * 14);
    for (const char* folder : {"Cache/Cache_Data", "Code Cache/js", "GPUCache",
                               "Service Worker/CacheStorage/abc", "Service Worker/ScriptCache"}) {
        EXPECT_TRUE(fs::is_directory(profile_.Host() + "/" + folder)) << folder;
        EXPECT_EQ(FilesBelow(profile_.Host() + "/" + folder), 0) << folder;
    }
    EXPECT_EQ(Run(Only({Box::Sessions})), 4);
    EXPECT_TRUE(fs::is_empty(profile_.Host("Sessions")));
    EXPECT_FALSE(HostExists(profile_.Host("Current Session")));
    EXPECT_FALSE(HostExists(profile_.Host("Last Tabs")));
}

TEST_F(ChromiumActionsTest, WhatNoActionOwnsIsNeverTouched) {
    const std::string loginData = ReadHostFile(profile_.Host("Login Data"));
    const std::string bookmarks = ReadHostFile(profile_.Host("Bookmarks"));
    // Every action runs, yet Login Data and Bookmarks must stay byte for byte the same.
    Run(chromium::Flags::All());
    EXPECT_EQ(ReadHostFile(profile_.Host("Login Data")), loginData);
    EXPECT_EQ(ReadHostFile(profile_.Host("Bookmarks")), bookmarks);
    EXPECT_TRUE(HostExists(profile_.Host("Preferences")));
    EXPECT_TRUE(HostExists(profile_.userDataHost() + "/Local State"));
}

// The tables that older or newer versions lack are skipped, never an error.
TEST_F(ChromiumActionsTest, AHistoryWithoutTheNewerTablesIsCleanedAsFarAsItGoes) {
    fs::remove(profile_.Host("History"));
    // This History has only meta, urls and visits. Downloads runs as well, even though there is no
    // downloads table.
    SqlFile(profile_.Host("History"))
        .Exec(
            "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
            "CREATE TABLE urls(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
            "visit_count INTEGER, typed_count INTEGER, last_visit_time INTEGER, hidden INTEGER);"
            "CREATE TABLE visits(id INTEGER PRIMARY KEY, url INTEGER, visit_time INTEGER);"
            "INSERT INTO urls VALUES (1, 'https://alt.example/', '', 1, 0, 0, 0);"
            "INSERT INTO visits VALUES (1, 1, 0);");
    EXPECT_EQ(Run(Only({Box::History, Box::Downloads})), 1);
    EXPECT_EQ(Rows("History", "visits"), 0);
    // The missing tables must produce no "Fehler" line in the log.
    EXPECT_EQ(Log().find("Fehler"), std::string::npos) << Log();
}

}  // namespace
}  // namespace kw::test
