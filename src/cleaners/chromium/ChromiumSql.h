#pragma once
// A thin RAII access to one SQLite database of a Chromium profile, over the sqlite3 C API.
// A database is never created; a lock held by a running browser fails at once instead of being
// waited for. The first failure sticks: later statements do nothing and yield 0, and `Why`
// tells what went wrong, so that a change can give up as a whole. Outside text reaches SQL only
// as bound parameters.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kw::chromium {

using SqlParams = std::vector<std::string>;

class SqlDatabase {
  public:
    /// Opens an existing database file (host path) for reading and writing.
    static std::unique_ptr<SqlDatabase> Open(const std::string& hostPath);
    /// A private copy in memory of an existing database file; the file stays as it was (no
    /// journal or write-ahead log is left beside it).
    static std::unique_ptr<SqlDatabase> OpenCopy(const std::string& hostPath);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    bool Failed() const { return !why_.empty(); }
    const std::string& Why() const { return why_; }
    /// True when the failure was a lock another connection holds.
    bool Busy() const { return busy_; }
    /// Records a failure (the first one is kept).
    void Fail(std::string why);
    /// Forgets the failure of a statement and rolls back an open transaction; a database that
    /// could not be opened stays failed.
    void Recover();

    /// Runs every statement of the text (the parameters bind to the first); the rows the last
    /// one changed, 0 when it failed.
    long long Execute(std::string_view sql, const SqlParams& params = {});
    /// The first column of the first row as a number (0 when there is none).
    long long Number(std::string_view sql, const SqlParams& params = {});
    /// The first column of every row as text.
    std::vector<std::string> Texts(std::string_view sql, const SqlParams& params = {});

    sqlite3* Handle() const { return db_; }

  private:
    explicit SqlDatabase(sqlite3* db) : db_(db) {}
    void FailWithMessage(int rc);
    sqlite3* db_ = nullptr;
    std::string why_;
    bool busy_ = false;
    bool openFailed_ = false;
};

/// The tables of a database with their columns, read from the database itself; names compare
/// without regard to case, as in SQL. A database that cannot be read holds nothing.
class Schema {
  public:
    static Schema Read(SqlDatabase& db);
    bool HasTable(std::string_view table) const;
    bool HasColumn(std::string_view table, std::string_view column) const;
    bool HasColumns(std::string_view table, std::initializer_list<std::string_view> columns) const;
    /// Every table as the database spells it, without SQLite's own.
    const std::vector<std::string>& Tables() const;

  private:
    std::map<std::string, std::set<std::string>, std::less<>> columns_;  ///< upper-case names
    std::vector<std::string> names_;
};

}  // namespace kw::chromium
