/*
 * Gives the cleaner its SQLite access. Open connects to an existing file without waiting on locks,
 * and OpenCopy copies a file into a private in-memory database through the backup API. Execute,
 * Number and Texts all run their text through RunAll, which prepares and steps one statement after
 * another. Each of them first checks the kept failure, so after one error every later call yields
 * 0 or nothing. Fail keeps only the first reason, and Recover clears it unless opening failed.
 * Schema::Read lists each table's columns under upper-cased keys, so lookups ignore case.
 */
#include "cleaners/chromium/ChromiumSql.h"

#include <sqlite3.h>

#include "text/TextCodec.h"

namespace kw::chromium {
namespace {

/// A prepared statement that is finalized however the caller leaves.
class Statement {
  public:
    // Prepares the first statement of `text` and moves `text` past it by the tail pointer, so the
    // caller's loop reaches the next statement. A null tail consumes the whole text, which ends
    // the loop. `rc` receives the result of the prepare.
    Statement(sqlite3* db, std::string_view& text, int& rc) {
        const char* tail = nullptr;
        rc = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &stmt_, &tail);
        text.remove_prefix(tail != nullptr ? static_cast<std::size_t>(tail - text.data())
                                           : text.size());
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Only whitespace and semicolons count as blank. After "DELETE FROM a;\n" is prepared, the "\n"
// left over ends the loop instead of being taken as another statement.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n;") == std::string_view::npos;
}

/// Runs the statements of `text`, handing each row of the last one to `row`.
template <typename OnRow>
int RunAll(sqlite3* db, std::string_view text, const SqlParams& params, OnRow row) {
    bool first = true;
    while (!IsBlank(text)) {
        int rc = SQLITE_OK;
        Statement stmt(db, text, rc);
        if (rc != SQLITE_OK) return rc;
        // A chunk holding only a comment prepares to a null statement; `text` has already moved
        // on, so the loop just continues.
        if (stmt.get() == nullptr) continue;
        // Parameters bind to the first statement only. A "?" in a later statement stays unbound,
        // which SQLite treats as NULL.
        if (first) {
            for (std::size_t i = 0; i < params.size(); ++i) {
                // SQLite counts parameters from 1. SQLITE_TRANSIENT makes SQLite copy each text,
                // so the binding does not depend on `params` staying alive.
                rc = sqlite3_bind_text(stmt.get(), static_cast<int>(i + 1), params[i].data(),
                                       static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
                if (rc != SQLITE_OK) return rc;
            }
            first = false;
        }
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) row(stmt.get());
        // Any result other than DONE ends the run with that code, for instance BUSY under the zero
        // timeout, so later statements of the text never run.
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_OK;
}

/// Copies the database file at `hostPath` into the database `into`; "" when it worked.
std::string CopyInto(sqlite3* into, const std::string& hostPath) {
    // Only read, but opened for writing: the last connection of a write-ahead-log database
    // removes the log files it made on closing, which a read-only connection cannot.
    std::unique_ptr<SqlDatabase> source = SqlDatabase::Open(hostPath);
    // A failure to open the source is passed on as the reason of the copy.
    if (source->Failed()) return source->Why();
    sqlite3_backup* backup = sqlite3_backup_init(into, "main", source->Handle(), "main");
    if (backup == nullptr) return sqlite3_errmsg(into);
    // With -1 every page is copied in one step. BUSY and LOCKED become the fixed text that
    // OpenCopy compares against to set busy_.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE) return "";
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? "database is locked" : sqlite3_errstr(rc);
}

}  // namespace

std::unique_ptr<SqlDatabase> SqlDatabase::Open(const std::string& hostPath) {
    sqlite3* handle = nullptr;
    // Opened without the create flag, so a missing file fails instead of becoming a new empty
    // database. The handle is kept even on failure, so the destructor closes it and
    // FailWithMessage can read its message.
    const int rc = sqlite3_open_v2(hostPath.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<SqlDatabase> db(new SqlDatabase(handle));
    if (rc != SQLITE_OK) {
        db->FailWithMessage(rc);
        // Marks the failure as permanent: Recover returns early for this object.
        db->openFailed_ = true;
        return db;
    }
    // A browser that holds the file must not make us wait: a busy database is a failure.
    sqlite3_busy_timeout(handle, 0);
    return db;
}

std::unique_ptr<SqlDatabase> SqlDatabase::OpenCopy(const std::string& hostPath) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<SqlDatabase> copy(new SqlDatabase(handle));
    const std::string why = CopyInto(handle, hostPath);
    if (!why.empty()) {
        copy->Fail(why);
        // Busy is found by comparing with the exact text CopyInto returns for BUSY or LOCKED.
        copy->busy_ = why == "database is locked";
        copy->openFailed_ = true;
    }
    return copy;
}

SqlDatabase::~SqlDatabase() { sqlite3_close(db_); }

void SqlDatabase::Fail(std::string why) {
    // Only the first reason is kept. An empty reason is replaced by "unknown error", because
    // Failed tests whether why_ is non-empty and would otherwise miss the failure.
    if (why_.empty()) why_ = why.empty() ? "unknown error" : std::move(why);
}

void SqlDatabase::FailWithMessage(int rc) {
    if (!why_.empty()) return;
    // Masking drops the extended part of the code. For example SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff gives 5, which is SQLITE_BUSY.
    const int primary = rc & 0xff;
    busy_ = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    Fail(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
}

void SqlDatabase::Recover() {
    if (openFailed_) return;
    why_.clear();
    busy_ = false;
    // Autocommit is 0 while a transaction is open, such as a BEGIN whose later statement failed.
    // Rolling it back lets the next statements start from a clean state.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

long long SqlDatabase::Execute(std::string_view sql, const SqlParams& params) {
    if (Failed()) return 0;
    const int rc = RunAll(db_, sql, params, [](sqlite3_stmt*) {});
    if (rc != SQLITE_OK) {
        FailWithMessage(rc);
        return 0;
    }
    // sqlite3_changes64 reports the rows of the most recent completed INSERT, UPDATE or DELETE on
    // this connection.
    return sqlite3_changes64(db_);
}

long long SqlDatabase::Number(std::string_view sql, const SqlParams& params) {
    if (Failed()) return 0;
    long long value = 0;
    bool seen = false;
    const int rc = RunAll(db_, sql, params, [&](sqlite3_stmt* stmt) {
        // Only the first row's value is kept; any further rows are still stepped through. With no
        // row at all the result stays 0.
        if (!seen) value = sqlite3_column_int64(stmt, 0);
        seen = true;
    });
    if (rc != SQLITE_OK) FailWithMessage(rc);
    return Failed() ? 0 : value;
}

std::vector<std::string> SqlDatabase::Texts(std::string_view sql, const SqlParams& params) {
    std::vector<std::string> texts;
    if (Failed()) return texts;
    const int rc = RunAll(db_, sql, params, [&](sqlite3_stmt* stmt) {
        // A NULL column becomes an empty string. The length comes from sqlite3_column_bytes, so
        // embedded zero bytes are kept.
        const auto* text = sqlite3_column_text(stmt, 0);
        texts.emplace_back(
            text != nullptr ? reinterpret_cast<const char*>(text) : "",
            text != nullptr ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)) : 0);
    });
    if (rc != SQLITE_OK) FailWithMessage(rc);
    // On failure, the rows read before the error are still returned.
    return texts;
}

Schema Schema::Read(SqlDatabase& db) {
    Schema schema;
    sqlite3_stmt* stmt = nullptr;
    if (db.Failed() || sqlite3_prepare_v2(db.Handle(),
                                          "SELECT m.name, c.name FROM sqlite_master AS m, "
                                          "pragma_table_info(m.name) AS c WHERE m.type = 'table' "
                                          "AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                          -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        if (!db.Failed()) db.Fail(sqlite3_errmsg(db.Handle()));
        return schema;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* table = sqlite3_column_text(stmt, 0);
        const auto* column = sqlite3_column_text(stmt, 1);
        if (table == nullptr || column == nullptr) continue;
        const std::string name = reinterpret_cast<const char*>(table);
        auto& columns = schema.columns_[UpperCase(name)];
        // A table's name enters names_ the first time one of its columns is read, in the
        // database's own spelling and in row order.
        if (columns.empty()) schema.names_.push_back(name);
        columns.insert(UpperCase(reinterpret_cast<const char*>(column)));
    }
    // A step error marks the database failed, and the schema keeps whatever it read so far.
    if (rc != SQLITE_DONE) db.Fail(sqlite3_errmsg(db.Handle()));
    sqlite3_finalize(stmt);
    return schema;
}

bool Schema::HasTable(std::string_view table) const {
    return columns_.find(UpperCase(table)) != columns_.end();
}

bool Schema::HasColumn(std::string_view table, std::string_view column) const {
    const auto found = columns_.find(UpperCase(table));
    return found != columns_.end() && found->second.count(UpperCase(column)) > 0;
}

bool Schema::HasColumns(std::string_view table,
                        std::initializer_list<std::string_view> columns) const {
    for (std::string_view column : columns)
        if (!HasColumn(table, column)) return false;
    return true;
}

const std::vector<std::string>& Schema::Tables() const { return names_; }

}  // namespace kw::chromium
