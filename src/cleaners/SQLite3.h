#pragma once
// The small access layer over SQLite for the browsers' databases. A database is opened for
// one procedure and closed at its end; it is never created, and a lock held by a running
// browser fails at once instead of being waited for. The first failure sticks to the open
// database: every later operation on it does nothing and yields 0, and `Why` tells what went
// wrong, so that a procedure can give up as a whole.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kw {

/// One value of a result row, typed by what SQLite reports for it in that row. A BLOB is read
/// as text.
struct SqlValue {
    enum class Type { Empty, Integer, Float, Text, Null };
    Type type = Type::Empty;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;

    bool operator==(const SqlValue&) const = default;
};
using SqlRow = std::vector<SqlValue>;
using SqlTable = std::vector<SqlRow>;
/// Texts bound to the "?" placeholders of a statement, in order. Outside text reaches SQL
/// only this way, never inside the statement.
using SqlParams = std::vector<std::string>;

class SqliteDatabase {
  public:
    enum class Access { ReadWrite, ReadOnly };

    /// Opens an existing database file (host path). On failure the returned database is
    /// failed already.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& hostPath, Access access);
    /// A private copy in memory of an existing database file, read without writing to it.
    static std::unique_ptr<SqliteDatabase> OpenCopy(const std::string& hostPath);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool Failed() const { return !why_.empty(); }
    /// Why the first failure happened ("" while none did).
    const std::string& Why() const { return why_; }
    /// True when the failure was a lock that another connection holds (a running browser).
    bool Busy() const { return busy_; }
    /// Records a failure (the first one is kept), `busy` when a lock of another connection
    /// caused it.
    void Fail(std::string why, bool busy = false);
    /// Opens the database file at `hostPath` beside this one under `name`, a name of the
    /// program's own (never outside text). "" when it worked, else why not; a failure leaves
    /// this database as it was.
    std::string Attach(std::string_view name, const std::string& hostPath);
    /// The same with a private copy in memory of the file, read without writing to it.
    std::string AttachCopy(std::string_view name, const std::string& hostPath);
    /// The names of the databases attached so far.
    const std::vector<std::string>& Attached() const { return attached_; }

    /// Forgets the failure of a statement and rolls back the transaction it left open, so
    /// that the next procedure can use the database; a database that could not be opened
    /// stays failed.
    void Recover();

    sqlite3* Handle() const { return db_; }

  private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
    std::string why_;
    bool busy_ = false;
    bool openFailed_ = false;
    std::vector<std::string> attached_;
};

/// `SQLite3Execute`: runs the first statement of the text (a closing ";" is fine) to its end;
/// the number of rows it changed, 0 when it failed.
long SQLite3Execute(SqliteDatabase& db, std::string_view statement, const SqlParams& params = {});

/// The first column of the first row of the statement as a number; 0 when there is none or it
/// failed.
long long SQLite3Number(SqliteDatabase& db, std::string_view statement,
                        const SqlParams& params = {});

/// The first column of every row of the statement as text; on failure the rows read so far.
std::vector<std::string> SQLite3Texts(SqliteDatabase& db, std::string_view statement,
                                      const SqlParams& params = {});

/// `SQLite3Count`: "SELECT COUNT(*) FROM table", with "distinct place_id" counted instead when
/// `distinct`, and " WHERE condition" when the condition is not empty; 0 when it failed.
long SQLite3Count(SqliteDatabase& db, std::string_view table, std::string_view condition,
                  bool distinct, const SqlParams& params = {});

/// `SQLite3Query`: appends the rows of the statement to `result`; on failure the rows read so
/// far stay and the rest are missing.
void SQLite3Query(SqliteDatabase& db, std::string_view statement, SqlTable& result,
                  const SqlParams& params = {});

/// `SQLite3Version`: the version of the SQLite library in use ("3.40.1").
std::string SQLite3Version();
/// `SQLite3LibraryPath`: the file of the loaded SQLite library, for the error log.
std::string SQLite3LibraryPath();

}  // namespace kw
