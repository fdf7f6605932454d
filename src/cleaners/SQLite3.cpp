/*
 * Wraps SQLite connections so that each one carries its first failure. Open and OpenCopy always
 * return an object, with any opening failure already recorded. The Statement helper checks that
 * failure before it prepares or steps, so each query function on a failed database yields 0 or no
 * further rows. Copies use the online backup interface into an in-memory database, so the source
 * file is only read. Recover clears a statement failure before the next procedure.
 */
#include "cleaners/SQLite3.h"

#include <sqlite3.h>

#include "platform/ModuleFile.h"

namespace kw {
namespace {

/// Whether a result code tells of a lock that another connection holds.
bool IsBusy(int rc) {
    // Extended result codes keep the primary code in their low byte. For example,
    // SQLITE_BUSY_SNAPSHOT masks to SQLITE_BUSY, so extended busy and locked codes count as well.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// A prepared statement that is finalized however the caller leaves.
class Statement {
  public:
    Statement(SqliteDatabase& db, std::string_view text, const SqlParams& params) : db_(db) {
        // A database that has already failed gets no statement. stmt_ stays null, so Step returns
        // false and the destructor finalizes a null pointer, which sqlite3_finalize accepts.
        if (db.Failed()) return;
        // Only the first statement of the text is prepared, because the tail pointer is discarded.
        // An empty or comment-only text yields a null statement with SQLITE_OK, and that counts as
        // a failure too.
        if (sqlite3_prepare_v2(db.Handle(), text.data(), static_cast<int>(text.size()), &stmt_,
                               nullptr) != SQLITE_OK ||
            stmt_ == nullptr) {
            FailWithDatabaseMessage();
            return;
        }
        // Placeholders are numbered from 1, so params[0] binds to the first "?". SQLITE_TRANSIENT
        // makes SQLite copy each text, so params need not outlive the statement.
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (sqlite3_bind_text(stmt_, static_cast<int>(i + 1), params[i].data(),
                                  static_cast<int>(params[i].size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
                FailWithDatabaseMessage();
                return;
            }
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// True while it yields a row; a step that neither yields a row nor ends fails the database.
    bool Step() {
        // Once the database has failed, stepping stops, so the callers' loops end.
        if (stmt_ == nullptr || db_.Failed()) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        // SQLITE_DONE ends the rows quietly; any other code is recorded as the database's failure.
        if (rc != SQLITE_DONE) FailWithDatabaseMessage();
        return false;
    }
    /// `SQLite3GetRow`.
    SqlRow Row() const {
        // There is one SqlValue per result column. A type that no case handles leaves the value
        // Empty.
        SqlRow row(static_cast<std::size_t>(sqlite3_column_count(stmt_)));
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            SqlValue& value = row[static_cast<std::size_t>(i)];
            switch (sqlite3_column_type(stmt_, i)) {
                case SQLITE_INTEGER:
                    value.type = SqlValue::Type::Integer;
                    value.integer = sqlite3_column_int64(stmt_, i);
                    break;
                case SQLITE_FLOAT:
                    value.type = SqlValue::Type::Float;
                    value.real = sqlite3_column_double(stmt_, i);
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    value.type = SqlValue::Type::Text;
                    // The length comes from sqlite3_column_bytes, not from a terminating zero, so
                    // bytes after an embedded zero are kept.
                    const auto* text = sqlite3_column_text(stmt_, i);
                    if (text != nullptr)
                        value.text.assign(reinterpret_cast<const char*>(text),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
                    break;
                }
                case SQLITE_NULL:
                    value.type = SqlValue::Type::Null;
                    break;
                default:
                    break;
            }
        }
        return row;
    }

  private:
    void FailWithDatabaseMessage() {
        // The message and code are read from the connection right after the failing call. Fail
        // keeps only the first failure.
        db_.Fail(sqlite3_errmsg(db_.Handle()), IsBusy(sqlite3_errcode(db_.Handle())));
    }

    SqliteDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& hostPath, Access access) {
    sqlite3* handle = nullptr;
    // Neither flag includes SQLITE_OPEN_CREATE, so a missing file fails instead of creating an
    // empty database.
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(hostPath.c_str(), &handle, flags, nullptr);
    // The object is built even on failure, so that the destructor closes any handle
    // sqlite3_open_v2 returned along with the error.
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(handle));
    if (rc != SQLITE_OK) {
        db->Fail(handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc), IsBusy(rc));
        // openFailed_ marks a failure that Recover must not clear. It also makes Attach return
        // this failure.
        db->openFailed_ = true;
        return db;
    }
    // A browser that holds the file must not make us wait: a busy database is a failure.
    sqlite3_busy_timeout(handle, 0);
    return db;
}

namespace {

/// Copies the database file at `hostPath` into the database `schema` of `into`; "" when it
/// worked, else why not, with `busy` set when another connection's lock stopped it.
std::string CopyInto(sqlite3* into, const char* schema, const std::string& hostPath, bool& busy) {
    // Only read, but opened for writing: the last connection of a write-ahead-log database
    // removes the log files it made on closing, which a read-only connection cannot.
    std::unique_ptr<SqliteDatabase> source =
        SqliteDatabase::Open(hostPath, SqliteDatabase::Access::ReadWrite);
    // The busy flag of the open is passed on even when opening fails, so the caller can tell a
    // lock from a missing file.
    busy = source->Busy();
    if (source->Failed()) return source->Why();
    // The source's "main" schema is copied into the target schema. A step of -1 copies every page
    // in one call.
    sqlite3_backup* backup = sqlite3_backup_init(into, schema, source->Handle(), "main");
    if (backup == nullptr) return sqlite3_errmsg(into);
    const int rc = sqlite3_backup_step(backup, -1);
    // The backup is finished before its result is judged, so it is released in every case. busy is
    // then taken from the step's own code.
    sqlite3_backup_finish(backup);
    busy = IsBusy(rc);
    return rc == SQLITE_DONE ? "" : sqlite3_errstr(rc);
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenCopy(const std::string& hostPath) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<SqliteDatabase> copy(new SqliteDatabase(handle));
    bool busy = false;
    // The file is copied into the "main" schema of the in-memory database. A failed copy marks the
    // whole database as failed to open.
    const std::string why = CopyInto(handle, "main", hostPath, busy);
    if (!why.empty()) {
        copy->Fail(why, busy);
        copy->openFailed_ = true;
    }
    return copy;
}

std::string SqliteDatabase::Attach(std::string_view name, const std::string& hostPath) {
    if (openFailed_) return why_;
    sqlite3_stmt* stmt = nullptr;
    // The schema name is written into the SQL text; only the path is bound as a parameter.
    const std::string sql = "ATTACH DATABASE ? AS " + std::string(name);
    std::string why;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_bind_text(stmt, 1, hostPath.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_DONE)
        why = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    // Only a successful attach is recorded, so attached_ holds just the names that are usable.
    if (why.empty()) attached_.emplace_back(name);
    return why;
}

std::string SqliteDatabase::AttachCopy(std::string_view name, const std::string& hostPath) {
    // First an empty in-memory database is attached under the name, then the backup fills it.
    // attached_.back() is that name.
    const std::string why = Attach(name, ":memory:");
    if (!why.empty()) return why;
    bool busy = false;
    const std::string copied = CopyInto(db_, attached_.back().c_str(), hostPath, busy);
    if (copied.empty()) return "";
    // When the copy fails, the empty schema is detached and forgotten, so the database is left as
    // it was.
    sqlite3_exec(db_, ("DETACH DATABASE " + std::string(name)).c_str(), nullptr, nullptr, nullptr);
    attached_.pop_back();
    return copied;
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Fail(std::string why, bool busy) {
    if (!why_.empty()) return;
    // Failed tests whether why_ is non-empty, so an empty reason is replaced to still count as a
    // failure.
    why_ = why.empty() ? "unknown error" : std::move(why);
    busy_ = busy;
}

void SqliteDatabase::Recover() {
    if (openFailed_) return;
    why_.clear();
    busy_ = false;
    // Autocommit is off only while a transaction is open, for example after a BEGIN whose
    // statements failed. That transaction is rolled back so the next procedure starts clean.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

long SQLite3Execute(SqliteDatabase& db, std::string_view statement, const SqlParams& params) {
    Statement stmt(db, statement, params);
    // Steps until the statement is done or fails; any rows a SELECT yields are discarded.
    while (stmt.Step()) {
    }
    // This is the row count SQLite reports for the most recently completed INSERT, UPDATE or
    // DELETE on the connection.
    return db.Failed() ? 0 : static_cast<long>(sqlite3_changes(db.Handle()));
}

long SQLite3Count(SqliteDatabase& db, std::string_view table, std::string_view condition,
                  bool distinct, const SqlParams& params) {
    std::string sql = "SELECT COUNT(";
    // For example, table "t" with condition "x = ?" gives "SELECT COUNT(*) FROM t WHERE x = ?".
    // With distinct, it gives "SELECT COUNT(distinct place_id) FROM t WHERE x = ?".
    sql += distinct ? "distinct place_id" : "*";
    sql += ") FROM ";
    sql += table;
    if (!condition.empty()) {
        sql += " WHERE ";
        sql += condition;
    }
    return static_cast<long>(SQLite3Number(db, sql, params));
}

long long SQLite3Number(SqliteDatabase& db, std::string_view statement, const SqlParams& params) {
    Statement stmt(db, statement, params);
    if (!stmt.Step()) return 0;
    const SqlRow row = stmt.Row();
    // A first column that is not an integer leaves integer at its default of 0, so a text or NULL
    // result also reads as 0.
    return row.empty() ? 0 : row[0].integer;
}

std::vector<std::string> SQLite3Texts(SqliteDatabase& db, std::string_view statement,
                                      const SqlParams& params) {
    std::vector<std::string> texts;
    Statement stmt(db, statement, params);
    while (stmt.Step()) {
        SqlRow row = stmt.Row();
        // Each row gives exactly one entry. A first column that is not text gives "", since its
        // text stays empty.
        texts.push_back(row.empty() ? std::string() : std::move(row[0].text));
    }
    return texts;
}

void SQLite3Query(SqliteDatabase& db, std::string_view statement, SqlTable& result,
                  const SqlParams& params) {
    Statement stmt(db, statement, params);
    while (stmt.Step()) result.push_back(stmt.Row());
}

std::string SQLite3Version() { return sqlite3_libversion(); }

std::string SQLite3LibraryPath() {
    // The module that contains the code of this SQLite function is the library's file.
    return platform::ModuleFileOf(reinterpret_cast<const void*>(&sqlite3_libversion));
}

}  // namespace kw
