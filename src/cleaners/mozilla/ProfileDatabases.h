#pragma once
// The SQLite databases of one profile as the cleaner's procedures change them. A real run works
// on the files; a preview works on private copies made on first use, which the later actions of
// the same profile see with the changes of the earlier ones. So a preview counts exactly what
// the real run deletes, by running the very same statements.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "cleaners/mozilla/SQLite3.h"

namespace kw {

struct Session;

class ProfileDatabases {
  public:
    explicit ProfileDatabases(Session& ctx) : ctx_(ctx) {}
    /// The database at a Windows path: opened anew in a real run, the shared copy in a preview.
    std::shared_ptr<SqliteDatabase> Open(std::string_view path);

  private:
    Session& ctx_;
    std::map<std::string, std::shared_ptr<SqliteDatabase>, std::less<>> copies_;
};

/// The changes of one procedure to one database, all or nothing: they run in one transaction
/// that `Commit` ends. A locked or broken database, or one without the expected tables,
/// changes nothing, and one error-log line names the file and the reason.
class DatabaseChange {
  public:
    DatabaseChange(Session& ctx, ProfileDatabases& databases, std::string_view procedure,
                   std::string_view path);
    ~DatabaseChange();
    DatabaseChange(const DatabaseChange&) = delete;
    DatabaseChange& operator=(const DatabaseChange&) = delete;

    SqliteDatabase& db() { return *db_; }
    /// True when every statement so far worked and the transaction was committed; a real run
    /// then compacts the file ("VACUUM;").
    bool Commit();

  private:
    void LogFailure(std::string_view step);

    Session& ctx_;
    std::string procedure_;
    std::string path_;
    std::shared_ptr<SqliteDatabase> db_;
};

}  // namespace kw
