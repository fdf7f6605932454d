#pragma once
// A database file of a test, open for its setup and checks: built and inspected with SQLite
// directly, never through the code under test. The schemas are those of data/demo, what the
// browsers themselves write.

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"

namespace kw::test {

/// The SQL text of data/demo/<file>.sql ("chromium/History", "firefox/places").
inline std::string DemoSchema(const std::string& file) {
    const std::string path =
        (std::filesystem::path(KW_SOURCE_DIR) / "data" / "demo" / (file + ".sql")).string();
    if (!HostExists(path)) throw std::runtime_error("no schema " + path);
    return ReadHostFile(path);
}

class TestDatabase {
  public:
    /// Opens (creating) the file and runs `schemaSql` on it ("" for none).
    TestDatabase(const std::string& hostPath, const std::string& schemaSql) {
        std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
        if (sqlite3_open(hostPath.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot open " + hostPath);
        // A fixture needs no durability: without syncing, the tests spend their time in the
        // code under test. The journal mode only goes with a new schema (which may choose its
        // own): an existing file keeps its write-ahead log.
        Exec("PRAGMA synchronous = OFF;");
        if (!schemaSql.empty()) Exec("PRAGMA journal_mode = MEMORY;" + schemaSql);
    }
    ~TestDatabase() { sqlite3_close(db_); }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    /// Runs SQL that has to work; throws with SQLite's reason when it does not.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string why = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error("fixture SQL failed: " + why + " in " + sql);
        }
    }
    /// The first column of the first row as a number (-1 when there is none).
    long long Number(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        long long value = -1;
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return value;
    }
    /// The first column of every row, joined with ",".
    std::string Column(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        std::string joined;
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            if (!joined.empty()) joined += ",";
            const auto* text = sqlite3_column_text(stmt, 0);
            joined += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        sqlite3_finalize(stmt);
        return joined;
    }
    sqlite3* handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace kw::test
