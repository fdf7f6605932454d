#pragma once
// The SQLite databases of one Chromium profile as the actions change them. A real run works on
// the files and deletes securely: freed space is overwritten, and after the change the file is
// compacted and its write-ahead log emptied, so that no deleted row stays readable in the file,
// its journal or its log. A preview works on private copies in memory made on first use, which
// the later actions of the same profile see with the earlier changes; so it counts exactly what
// the real run deletes, by running the very same statements, and leaves the files as they were.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaners/DatabaseContent.h"
#include "cleaners/SQLite3.h"

namespace kw {

struct Session;

namespace chromium {

class ProfileDatabases {
  public:
    explicit ProfileDatabases(Session& ctx) : ctx_(ctx) {}
    /// The database at a Windows path: opened anew in a real run, the shared copy in a preview.
    std::shared_ptr<SqliteDatabase> Open(std::string_view path);

    /// Lines for the report box that the action in hand tells after its result line (which
    /// replaces everything after its announcement).
    std::vector<std::string> notes;

  private:
    Session& ctx_;
    std::map<std::string, std::shared_ptr<SqliteDatabase>, std::less<>> copies_;
};

/// Why the entry at `path` cannot be taken as a database file of the profile (the message of the
/// reason, `msg::kChromiumWhy...`): a folder, a link (it could lead out of the profile), an empty
/// file. std::nullopt when it can, or when there is no such entry.
std::optional<int> UnfitDatabaseFile(Session& ctx, std::string_view path);

/// Tells the error log at once, and the user (report box, through `notes`), that `path` was left
/// unchanged, and why (`why`: the message of the reason).
void TellBadInput(Session& ctx, std::vector<std::string>& notes, std::string_view path, int why);

/// Whether another program (a running browser) holds a lock on the database file now; reads
/// only, the file stays as it was.
bool DatabaseLocked(Session& ctx, std::string_view path);

/// One statement of a change; the rows of the counted ones are the action's count.
struct SqlStep {
    std::string sql;
    bool counted = false;
    SqlParams params = {};
};

/// The changes of one action to one database file, all or nothing: they run in one transaction
/// that `Commit` ends. A file that is no database, or whose layout `Known` rejects, is told with
/// its path and changes nothing.
class DatabaseChange {
  public:
    DatabaseChange(Session& ctx, ProfileDatabases& databases, std::string_view path);
    ~DatabaseChange();
    DatabaseChange(const DatabaseChange&) = delete;
    DatabaseChange& operator=(const DatabaseChange&) = delete;

    /// Whether the file opened as a database whose tables could be read.
    bool Open() const { return open_; }
    const DatabaseContent& schema() const { return schema_; }
    SqliteDatabase& db() { return *db_; }
    /// Gives up on a database of a layout the action does not know: told, nothing changed.
    void RejectLayout();
    /// Runs the steps; the rows of the counted ones (0 when the change failed).
    long long Run(const std::vector<SqlStep>& steps);
    /// Commits; true when every statement worked. A real run then compacts the file and
    /// empties its write-ahead log.
    [[nodiscard]] bool Commit();

  private:
    Session& ctx_;
    std::vector<std::string>& notes_;
    std::string path_;
    std::shared_ptr<SqliteDatabase> db_;
    DatabaseContent schema_;
    bool open_ = false;
};

/// Runs `steps` on the database at `path` when `known` accepts its layout: the count of the
/// counted steps, 0 when the file is unfit, unknown or the change failed (each told).
template <typename Known, typename MakeSteps>
long long ChangeDatabase(Session& ctx, ProfileDatabases& databases, std::string_view path,
                         Known known, MakeSteps makeSteps) {
    DatabaseChange change(ctx, databases, path);
    if (!change.Open()) return 0;
    if (!known(change.schema())) {
        change.RejectLayout();
        return 0;
    }
    const long long count = change.Run(makeSteps(change.schema()));
    return change.Commit() ? count : 0;
}

}  // namespace chromium
}  // namespace kw
