/*
 * Tests the SQLite layer that the cleaners use. The fixture builds a cookies database with three
 * moz_cookies rows and a visits table. Each test then opens that database read-write and calls the
 * free functions SQLite3Count, SQLite3Number, SQLite3Texts, SQLite3Execute and SQLite3Query on the
 * handle. A failure sticks to the handle: later calls return 0 and change nothing until Recover is
 * called. A lock held by another connection is reported as Busy, apart from other failures.
 * OpenCopy gives a copy whose changes never reach the original file.
 */
#include "cleaners/SQLite3.h"

#include <gtest/gtest.h>

#include "cleaners/mozilla/MozillaFixture.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

class SqliteLayer : public ::testing::Test {
  protected:
    // The rows are fixed so that every count below can be traced: three cookies in all, two of
    // them with host x.de, and visits holding the place_id values 1, 1 and 2.
    SqliteLayer() {
        FixtureDb db(path_, "cookies");
        db.Exec(R"(INSERT INTO moz_cookies (name, host) VALUES ('a', 'x.de'), ('b', 'x.de'),
                   ('c', 'müller.de');
                   CREATE TABLE visits (place_id INTEGER);
                   INSERT INTO visits VALUES (1), (1), (2);)");
    }
    std::unique_ptr<SqliteDatabase> Open() {
        return SqliteDatabase::Open(path_, SqliteDatabase::Access::ReadWrite);
    }
    TempDir dir_;
    // path_ is initialised after dir_ because members are built in declaration order, so the
    // temporary folder exists before its path is taken.
    std::string path_ = dir_ / "cookies.sqlite";
};

TEST_F(SqliteLayer, CountsWithAndWithoutConditionAndDistinct) {
    auto db = Open();
    EXPECT_EQ(SQLite3Count(*db, "moz_cookies", "", false), 3);
    // The condition is passed as a bare WHERE clause and may end in a semicolon; host = 'x.de'
    // matches rows a and b, giving 2.
    EXPECT_EQ(SQLite3Count(*db, "moz_cookies", "host = 'x.de';", false), 2);
    // With distinct set, the three visits rows 1, 1 and 2 count as two.
    EXPECT_EQ(SQLite3Count(*db, "visits", "", true), 2);
    EXPECT_FALSE(db->Failed());
}

TEST_F(SqliteLayer, MissingTableCountsZeroAndSticks) {
    auto db = Open();
    // A missing table gives 0 rather than an error code; the handle then reports Failed and keeps
    // SQLite's own message in Why.
    EXPECT_EQ(SQLite3Count(*db, "moz_places", "", false), 0);
    EXPECT_TRUE(db->Failed());
    EXPECT_NE(db->Why().find("no such table"), std::string::npos) << db->Why();
    // Once failed, nothing else runs.
    EXPECT_EQ(SQLite3Execute(*db, "DELETE FROM moz_cookies;"), 0);
    // A second connection reads the file and still finds all three rows, proving the DELETE never
    // ran on the failed handle.
    FixtureDb check(path_, "");
    EXPECT_EQ(check.Number("SELECT COUNT(*) FROM moz_cookies"), 3);
}

TEST_F(SqliteLayer, NumberAndTextsReadTheFirstColumn) {
    auto db = Open();
    // Each parameter is bound to a ? placeholder in order; the query finds the two x.de cookies.
    EXPECT_EQ(SQLite3Number(*db, "SELECT COUNT(*) FROM moz_cookies WHERE host = ?", {"x.de"}), 2);
    // A query that yields no row gives 0.
    EXPECT_EQ(SQLite3Number(*db, "SELECT 1 WHERE 0"), 0);
    // Only the first column of each row is read; ordering by name gives a, b, c, and the UTF-8
    // host comes back unchanged.
    EXPECT_EQ(SQLite3Texts(*db, "SELECT host || name FROM moz_cookies ORDER BY name"),
              (std::vector<std::string>{"x.dea", "x.deb", "müller.dec"}));
    EXPECT_FALSE(db->Failed());
}

TEST_F(SqliteLayer, ExecuteReturnsChangedRowsAndTakesAClosingSemicolon) {
    auto db = Open();
    // The result is the number of changed rows: both x.de cookies go, leaving only the müller.de
    // one.
    EXPECT_EQ(SQLite3Execute(*db, "DELETE FROM moz_cookies WHERE host = 'x.de';"), 2);
    EXPECT_EQ(SQLite3Count(*db, "moz_cookies", "", false), 1);
}

TEST_F(SqliteLayer, QueryAppendsRowsTypedAndLeavesTheTableWhenThereAreNone) {
    auto db = Open();
    // rows starts with one empty row; a query without results must leave it, because Query appends
    // and never clears.
    SqlTable rows(1);
    SQLite3Query(*db, "SELECT name FROM moz_cookies WHERE host = 'none';", rows);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].empty());

    SqlTable found;
    // Each column keeps its SQLite type, so text, the integer 7, the real 1.5 and NULL each land
    // in the matching SqlValue field.
    SQLite3Query(*db, "SELECT host, 7, 1.5, NULL FROM moz_cookies WHERE name = 'c'", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0].text, "müller.de");
    EXPECT_EQ(found[0][1].type, SqlValue::Type::Integer);
    EXPECT_EQ(found[0][1].integer, 7);
    EXPECT_EQ(found[0][2].real, 1.5);
    EXPECT_EQ(found[0][3].type, SqlValue::Type::Null);
}

TEST_F(SqliteLayer, BoundTextNeverChangesTheStatement) {
    auto db = Open();
    // The quotes in the bound text are compared as data, so no host matches, nothing is deleted
    // and both x.de rows remain.
    const SqlParams hostile = {"x.de' OR '1'='1"};
    EXPECT_EQ(SQLite3Execute(*db, "DELETE FROM moz_cookies WHERE host = ?", hostile), 0);
    EXPECT_FALSE(db->Failed());
    EXPECT_EQ(SQLite3Count(*db, "moz_cookies", "host = ?", false, {"x.de"}), 2);
}

TEST(SqliteOpen, NeverCreatesAMissingFile) {
    TempDir dir;
    // Opening a file that does not exist fails instead of creating an empty database in its place.
    auto db = SqliteDatabase::Open(dir / "missing.sqlite", SqliteDatabase::Access::ReadWrite);
    EXPECT_TRUE(db->Failed());
    EXPECT_FALSE(HostExists(dir / "missing.sqlite"));
}

// A running browser holds its database: that fails at once, told apart from other failures
// (`Busy`), for an open database and for a private copy alike; recovering forgets it.
TEST_F(SqliteLayer, ALockedDatabaseFailsAtOnce) {
    FixtureDb browser(path_, "");
    // A second connection starts an exclusive transaction and keeps it open, so every statement
    // through the handle under test meets a locked database.
    browser.Exec("BEGIN EXCLUSIVE; DELETE FROM visits;");
    auto db = Open();
    EXPECT_EQ(SQLite3Count(*db, "moz_cookies", "", false), 0);
    EXPECT_NE(db->Why().find("locked"), std::string::npos) << db->Why();
    EXPECT_TRUE(db->Busy());
    EXPECT_TRUE(SqliteDatabase::OpenCopy(path_)->Busy());
    // Recover clears Busy. After ROLLBACK frees the file, a missing table sets Failed but not
    // Busy, which keeps a lock apart from other errors.
    db->Recover();
    EXPECT_FALSE(db->Busy());
    browser.Exec("ROLLBACK;");
    SQLite3Execute(*db, "DELETE FROM no_such_table;");
    EXPECT_TRUE(db->Failed());
    EXPECT_FALSE(db->Busy());
}

TEST_F(SqliteLayer, ACopyIsPrivate) {
    auto copy = SqliteDatabase::OpenCopy(path_);
    // The copy reports three deleted rows, yet the original file still holds all three.
    EXPECT_EQ(SQLite3Execute(*copy, "DELETE FROM moz_cookies;"), 3);
    FixtureDb check(path_, "");
    EXPECT_EQ(check.Number("SELECT COUNT(*) FROM moz_cookies"), 3);
}

TEST_F(SqliteLayer, RecoverRollsBackAndAllowsTheNextProcedure) {
    auto db = Open();
    SQLite3Execute(*db, "BEGIN;");
    SQLite3Execute(*db, "DELETE FROM moz_cookies;");
    SQLite3Execute(*db, "DELETE FROM moz_nothing;");
    ASSERT_TRUE(db->Failed());
    // Recover rolls back the open transaction, so its earlier DELETE is undone and the count is 3
    // again.
    db->Recover();
    EXPECT_FALSE(db->Failed());
    EXPECT_EQ(SQLite3Count(*db, "moz_cookies", "", false), 3);
}

TEST(SqliteLibrary, NamesVersionAndFile) {
    // The reported version must match the linked library's own sqlite3_libversion, and the library
    // path must contain "sqlite".
    EXPECT_EQ(SQLite3Version(), sqlite3_libversion());
    EXPECT_NE(SQLite3LibraryPath().find("sqlite"), std::string::npos) << SQLite3LibraryPath();
}

}  // namespace
}  // namespace kw::test
