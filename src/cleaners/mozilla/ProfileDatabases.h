#pragma once
// The SQLite databases of one profile as the cleaner's procedures change them. A real run works
// on the files; a preview works on private copies made on first use, which the later actions of
// the same profile see with the changes of the earlier ones. So a preview counts exactly what
// the real run deletes, by running the very same statements.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cleaners/SQLite3.h"

namespace kw {

struct Session;

/// A database that a change opens beside its main one, under a name of its own.
struct AttachedFile {
    std::string_view name;  ///< the schema name the statements use ("favicons")
    std::string path;       ///< Windows path of the file
};

class ProfileDatabases {
  public:
    /// Whether the changes go to copies is decided here, once for the run's databases.
    explicit ProfileDatabases(Session& ctx);
    /// In a preview the statements change private copies; the files stay as they are.
    bool OnCopies() const { return onCopies_; }
    /// The database at a Windows path: opened anew in a real run, the shared copy in a preview.
    std::shared_ptr<SqliteDatabase> Open(std::string_view path);
    /// Attaches a file to a database `Open` gave (in a preview a copy, once per copy); "" when
    /// it worked, else why not.
    std::string Attach(SqliteDatabase& db, const AttachedFile& file);

  private:
    Session& ctx_;
    bool onCopies_;
    std::map<std::string, std::shared_ptr<SqliteDatabase>, std::less<>> copies_;
};

/// The changes of one procedure to one database, all or nothing: they run in one transaction
/// that `Commit` ends. A locked or broken database, or one without the expected tables,
/// changes nothing, and one error-log line names the file and the reason. A real run deletes
/// securely: freed space is overwritten, and after the change the file is compacted and its
/// write-ahead log emptied, so that no deleted row stays readable in either.
class DatabaseChange {
  public:
    /// `attached`: files the statements reach under their names; one that cannot be attached
    /// is left out with an error-log line, and `IsAttached` tells.
    DatabaseChange(Session& ctx, ProfileDatabases& databases, std::string_view procedure,
                   std::string_view path, const std::vector<AttachedFile>& attached = {});
    ~DatabaseChange();
    DatabaseChange(const DatabaseChange&) = delete;
    DatabaseChange& operator=(const DatabaseChange&) = delete;

    SqliteDatabase& db() { return *db_; }
    bool IsAttached(std::string_view name) const;
    /// Makes the change fail with a reason of the caller's (the first reason stays).
    void Fail(std::string why) { db_->Fail(std::move(why)); }
    /// True when every statement so far worked and the transaction was committed; a real run
    /// then compacts the files ("VACUUM;") and empties their write-ahead logs.
    [[nodiscard]] bool Commit();

  private:
    void LogFailure(std::string_view step, std::string_view path);
    /// Runs a statement after the commit; a failure is logged and forgotten.
    void Finish(std::string_view step, const std::string& statement, std::string_view path);

    Session& ctx_;
    bool onCopies_;
    std::string procedure_;
    std::string path_;
    std::vector<AttachedFile> attached_;
    std::shared_ptr<SqliteDatabase> db_;
};

}  // namespace kw
