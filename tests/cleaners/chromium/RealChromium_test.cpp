// Debian's chromium and the cleaner on the same profile: the browser makes a profile against a
// server on loopback that sets cookies, the schemas it wrote are the ones the fixtures use, the
// cleaner cleans it (keeping a kept cookie), and the browser opens it again as its own. A running
// browser keeps its profile. Skipped where chromium is not installed or cannot run.
#include <filesystem>
#include <map>
#include <set>

#include "cleaners/chromium/ChromiumFixture.h"
#include "cleaners/chromium/ChromiumProcess.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"
#include "support/http/LoopbackHttpServer.h"

namespace kw::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kHost = "kehrwisch.test";

/// Every table of a database with its columns.
std::map<std::string, std::set<std::string>> TablesOf(sqlite3* db) {
    std::map<std::string, std::set<std::string>> tables;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) "
                       "AS c WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'",
                       -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        tables[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))].insert(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    return tables;
}

std::map<std::string, std::set<std::string>> TablesOfFile(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto tables = TablesOf(db);
    sqlite3_close(db);
    return tables;
}

std::map<std::string, std::set<std::string>> TablesOfSchema(const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, ChromiumSchema(name).c_str(), nullptr, nullptr, nullptr);
    auto tables = TablesOf(db);
    sqlite3_close(db);
    return tables;
}

int FilesBelow(const std::string& folder) {
    int count = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        count += it->is_regular_file() ? 1 : 0;
    return count;
}

class RealChromiumTest : public ChromiumTest {
  protected:
    void SetUp() override {
        if (ChromiumProgram().empty()) GTEST_SKIP() << "chromium is not installed";
        ASSERT_TRUE(server_.listening());
        server_.Serve("/", Page("Kehrwisch-Testseite"));
        server_.Serve("/zwei", Page("Nach dem Aufräumen"));
        ctx().logs.errorLog = true;
    }
    static ScriptedReply Page(const std::string& title) {
        const std::string body =
            "<html><head><title>" + title +
            "</title></head><body><form><input name=\"q\"></form></body></html>";
        return {
            {"HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
             "Set-Cookie: plain=1; Max-Age=86400\r\n"
             "Set-Cookie: dom=2; Domain=" +
             std::string(kHost) +
             "; Max-Age=86400\r\nCache-Control: max-age=3600\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\n\r\n" + body}};
    }
    std::string home() { return prefix_.root() + "/home"; }
    std::string userData() { return home() + "/.config/chromium"; }
    std::string Default(const std::string& file) { return userData() + "/Default/" + file; }
    std::string Url(const std::string& path) {
        return "http://" + std::string(kHost) + ":" + std::to_string(server_.port()) + path;
    }
    std::vector<std::string> Arguments(const std::string& path) {
        return {"--host-resolver-rules=MAP " + std::string(kHost) + " 127.0.0.1", Url(path)};
    }
    /// Lets the browser show the page and end; false when it failed.
    bool Visit(const std::string& path) {
        auto arguments = Arguments(path);
        arguments.insert(arguments.begin(), "--dump-dom");
        ChromiumProcess chromium(userData(), home(), arguments);
        return chromium.Started() && chromium.EndsWell(180s);
    }
    /// The browser makes the profile; skips when it cannot run here.
    void MakeProfile() {
        if (!Visit("/") || !HostExists(Default("History")) || !HostExists(Default("Cookies")))
            GTEST_SKIP() << "chromium cannot run here (no profile made in " << userData() << ")";
    }
    std::string CookiesLeft() {
        return SqlFile(Default("Cookies"))
            .Column("SELECT host_key || ' - ' || name FROM cookies ORDER BY host_key, name");
    }

    LoopbackHttpServer server_;
};

TEST_F(RealChromiumTest, WritesTheSchemasTheFixturesUse) {
    MakeProfile();
    for (const auto& [file, schema] :
         std::map<std::string, std::string>{{"History", "History"},
                                            {"Cookies", "Cookies"},
                                            {"Web Data", "WebData"},
                                            {"Favicons", "Favicons"},
                                            {"Top Sites", "TopSites"}}) {
        if (!HostExists(Default(file))) continue;
        EXPECT_EQ(TablesOfFile(Default(file)), TablesOfSchema(schema)) << file;
    }
    // A cookie set with Domain= has a host key with a leading ".", one without the bare host.
    EXPECT_EQ(CookiesLeft(), ".kehrwisch.test - dom,kehrwisch.test - plain");
}

TEST_F(RealChromiumTest, CleansTheProfileWhichTheBrowserOpensAgainAsItsOwn) {
    MakeProfile();
    SetConfig(ctx(), kSection, "Save_Cookie_CR", "kehrwisch.test - plain;;");
    const std::string cache = home() + "/.cache/chromium/Default";
    ASSERT_GT(FilesBelow(cache), 0);
    ASSERT_GT(SqlFile(Default("History")).Number("SELECT COUNT(*) FROM urls"), 0);

    const double previewed = Preview(chromium::Flags::All());
    EXPECT_GT(previewed, 0);
    EXPECT_EQ(Run(chromium::Flags::All()), previewed);
    EXPECT_EQ(CookiesLeft(), "kehrwisch.test - plain");
    EXPECT_EQ(SqlFile(Default("History")).Number("SELECT COUNT(*) FROM urls"), 0);
    EXPECT_EQ(FilesBelow(cache + "/Cache/Cache_Data"), 0);
    EXPECT_TRUE(fs::is_directory(cache + "/Cache/Cache_Data"));
    EXPECT_FALSE(FileHolds(Default("History"), "Kehrwisch-Testseite"));

    // The browser takes the cleaned profile as its own: the kept cookie is still there, and its
    // history holds the one page it has just shown.
    ASSERT_TRUE(Visit("/zwei"));
    EXPECT_EQ(SqlFile(Default("History")).Column("SELECT title FROM urls"), "Nach dem Aufräumen");
    EXPECT_NE(CookiesLeft().find("kehrwisch.test - plain"), std::string::npos);
    for (const char* file : {"History", "Cookies", "Web Data"})
        EXPECT_EQ(SqlFile(Default(file)).Column("PRAGMA integrity_check"), "ok") << file;
}

TEST_F(RealChromiumTest, ARunningBrowserKeepsItsProfile) {
    MakeProfile();
    const long long pages = SqlFile(Default("History")).Number("SELECT COUNT(*) FROM urls");
    {
        ChromiumProcess chromium(userData(), home(), Arguments("/"));
        ASSERT_TRUE(chromium.Started());
        // The link the browser makes once it holds the user-data folder, naming its process.
        const std::string lock = ctx().services.files.ToWindowsPath(userData() + "/SingletonLock");
        ASSERT_TRUE(WaitFor([&] { return ctx().services.files.HeldLock(lock).has_value(); }, 120s))
            << "chromium made no SingletonLock";
        EXPECT_EQ(Run(chromium::Flags::All()), 0);
        EXPECT_NE(Report().find("Chromium l"), std::string::npos) << Report();
        EXPECT_NE(Log().find("wird gerade benutzt (Prozess "), std::string::npos) << Log();
    }
    EXPECT_EQ(SqlFile(Default("History")).Number("SELECT COUNT(*) FROM urls"), pages);
}

}  // namespace
}  // namespace kw::test
