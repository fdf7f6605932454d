/*
 * Opens and changes the profile's SQLite databases for the actions. ProfileDatabases gives a new
 * read-write handle in a real run, and one shared in-memory copy per path in a preview.
 * DatabaseChange checks the file, opens it, takes the write lock and reads the schema. Run
 * executes the steps in that transaction, and Commit ends it; in a real run Commit then compacts
 * the file and truncates its write-ahead log. The destructor rolls back whatever is still open.
 * UnfitDatabaseFile and TellBadInput let callers refuse odd entries and report the reason.
 */
#include "cleaners/chromium/ChromiumDatabase.h"

#include "session/ErrorLog.h"
#include "session/Language.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw::chromium {
namespace {

/// The error-log line of a change to the file at `path` that failed (German, as every line of
/// the error log).
std::string FailureLogLine(std::string_view path, std::string_view why) {
    return "Fehler bei Clear_Chromium: " + std::string(path) + " (" + std::string(why) + ")";
}

}  // namespace

std::shared_ptr<SqliteDatabase> ProfileDatabases::Open(std::string_view path) {
    const std::string hostPath = ctx_.services.files.ToHostPath(path);
    if (!ctx_.run.preview) return SqliteDatabase::Open(hostPath, SqliteDatabase::Access::ReadWrite);
    // Copies are keyed by the path exactly as given, and std::less<> lets a string_view look one
    // up. A second call with the same path returns the same copy, so it already holds the earlier
    // action's changes.
    auto found = copies_.find(path);
    if (found == copies_.end())
        found = copies_.emplace(std::string(path), SqliteDatabase::OpenCopy(hostPath)).first;
    return found->second;
}

std::optional<int> UnfitDatabaseFile(Session& ctx, std::string_view path) {
    const auto entry = ctx.services.files.Stat(path);
    // A missing entry counts as fit; callers test existence themselves, as AddChromiumCookies does
    // with FileExists.
    if (!entry) return std::nullopt;
    switch (entry->kind) {
        case platform::EntryKind::Directory:
            return msg::kChromiumWhyFolder;
        case platform::EntryKind::Symlink:
            return msg::kChromiumWhyLink;
        case platform::EntryKind::Special:
            return msg::kChromiumWhyNotDatabase;
        case platform::EntryKind::File:
            break;
    }
    // An empty file has no tables to change, so it is refused with its own reason rather than
    // opened.
    if (entry->size == 0) return msg::kChromiumWhyEmpty;
    return std::nullopt;
}

void TellBadInput(Session& ctx, std::vector<std::string>& notes, std::string_view path, int why) {
    notes.push_back(ExpandMessage(ctx.language.Message(msg::kChromiumNotChanged),
                                  {{"$Path$", path}, {"$Why$", ctx.language.Message(why)}}));
    WriteErrorLogFile(ctx, FailureLogLine(path, GermanMessage(why)) + ", nichts geändert");
}

bool DatabaseLocked(Session& ctx, std::string_view path) {
    if (UnfitDatabaseFile(ctx, path)) return false;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::Open(ctx.services.files.ToHostPath(path),
                                                              SqliteDatabase::Access::ReadWrite);
    // Taking the write lock writes nothing; the rollback gives it back at once.
    SQLite3Execute(*db, "BEGIN IMMEDIATE;");
    // Busy is read before Recover, which ends the transaction and resets the handle's state.
    const bool busy = db->Busy();
    db->Recover();
    return busy;
}

DatabaseChange::DatabaseChange(Session& ctx, ProfileDatabases& databases, std::string_view path)
    : ctx_(ctx), notes_(databases.notes), path_(path) {
    // For an unfit file db_ stays null, so Open() is false and the destructor does nothing.
    if (const auto why = UnfitDatabaseFile(ctx, path)) {
        TellBadInput(ctx, notes_, path, *why);
        return;
    }
    db_ = databases.Open(path);
    // Without it a deleted row stays readable in the freed space of the file and its journal.
    if (!ctx_.run.preview) SQLite3Execute(*db_, "PRAGMA secure_delete = ON;");
    // IMMEDIATE takes the write lock now, so a running browser stops us before any count.
    SQLite3Execute(*db_, "BEGIN IMMEDIATE;");
    schema_ = DatabaseContent::Read(*db_);
    if (db_->Failed()) {
        // SQLite reports a file that is not a database with the text "file is not a database",
        // which this check matches. Other failures, such as a locked file, get their own reasons.
        const bool notDatabase = db_->Why().find("not a database") != std::string::npos;
        if (notDatabase)
            TellBadInput(ctx, notes_, path, msg::kChromiumWhyNotDatabase);
        else if (db_->Busy())
            TellBadInput(ctx, notes_, path, msg::kChromiumWhyLocked);
        else
            WriteErrorLogFile(ctx, FailureLogLine(path, db_->Why()) + ", nichts geändert");
        return;
    }
    open_ = true;
}

DatabaseChange::~DatabaseChange() {
    if (db_) db_->Recover();
}

void DatabaseChange::RejectLayout() {
    TellBadInput(ctx_, notes_, path_, msg::kChromiumWhyUnknownLayout);
    open_ = false;
}

// Every step runs even after one fails. The count is dropped to 0 when the handle reports a
// failure after the last step.
long long DatabaseChange::Run(const std::vector<SqlStep>& steps) {
    long long count = 0;
    for (const SqlStep& step : steps) {
        const long long changed = SQLite3Execute(*db_, step.sql, step.params);
        if (step.counted) count += changed;
    }
    return db_->Failed() ? 0 : count;
}

bool DatabaseChange::Commit() {
    SQLite3Execute(*db_, "COMMIT;");
    if (db_->Failed()) {
        WriteErrorLogFile(ctx_, FailureLogLine(path_, db_->Why()) + ", nichts geändert");
        return false;
    }
    // A preview stops after the commit: its in-memory copy keeps the changes for the next action,
    // and it needs no compaction.
    if (ctx_.run.preview) return true;
    // Logs a failure without "nothing changed", because the commit already succeeded. It then
    // resets the handle so the next statement starts clean.
    auto finish = [&] {
        if (db_->Failed()) WriteErrorLogFile(ctx_, FailureLogLine(path_, db_->Why()));
        db_->Recover();
    };
    SQLite3Execute(*db_, "VACUUM;");
    finish();
    // After the compaction the log holds every old page: it is emptied as well.
    if (SQLite3Number(*db_, "PRAGMA wal_checkpoint(TRUNCATE);") != 0)
        db_->Fail("database is locked");
    finish();
    return true;
}

}  // namespace kw::chromium
