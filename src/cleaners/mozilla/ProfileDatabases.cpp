#include "cleaners/mozilla/ProfileDatabases.h"

#include <algorithm>

#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {

ProfileDatabases::ProfileDatabases(Session& ctx) : ctx_(ctx), onCopies_(ctx.run.preview) {}

std::shared_ptr<SqliteDatabase> ProfileDatabases::Open(std::string_view path) {
    const std::string hostPath = ctx_.services.files.ToHostPath(path);
    if (!onCopies_) return SqliteDatabase::Open(hostPath, SqliteDatabase::Access::ReadWrite);
    auto found = copies_.find(path);
    if (found == copies_.end())
        found = copies_.emplace(std::string(path), SqliteDatabase::OpenCopy(hostPath)).first;
    return found->second;
}

std::string ProfileDatabases::Attach(SqliteDatabase& db, const AttachedFile& file) {
    const std::string hostPath = ctx_.services.files.ToHostPath(file.path);
    if (!onCopies_) return db.Attach(file.name, hostPath);
    const auto& names = db.Attached();
    if (std::find(names.begin(), names.end(), file.name) != names.end()) return "";
    return db.AttachCopy(file.name, hostPath);
}

DatabaseChange::DatabaseChange(Session& ctx, ProfileDatabases& databases,
                               std::string_view procedure, std::string_view path,
                               const std::vector<AttachedFile>& attached)
    : ctx_(ctx),
      onCopies_(databases.OnCopies()),
      procedure_(procedure),
      path_(path),
      db_(databases.Open(path)) {
    // Attaching is impossible inside a transaction; a file that fails is left out, so that a
    // broken side file never keeps the main one from being cleaned.
    for (const AttachedFile& file : attached) {
        if (db_->Failed()) break;
        const std::string why = databases.Attach(*db_, file);
        if (why.empty())
            attached_.push_back(file);
        else
            WriteErrorLogFile(ctx_, "Fehler bei " + procedure_ + ": " + file.path + " (" + why +
                                        "), nicht geändert");
    }
    // Without it a deleted row stays readable in the freed space of the file and its journal.
    if (!onCopies_) SQLite3Execute(*db_, "PRAGMA secure_delete = ON;");
    // IMMEDIATE takes the write lock now, so a running browser stops us before any count.
    SQLite3Execute(*db_, "BEGIN IMMEDIATE;");
}

DatabaseChange::~DatabaseChange() { db_->Recover(); }

bool DatabaseChange::IsAttached(std::string_view name) const {
    return std::any_of(attached_.begin(), attached_.end(),
                       [name](const AttachedFile& file) { return file.name == name; });
}

bool DatabaseChange::Commit() {
    SQLite3Execute(*db_, "COMMIT;");
    if (db_->Failed()) {
        LogFailure("", path_);
        return false;
    }
    if (!onCopies_) {
        Finish("VACUUM: ", "VACUUM;", path_);
        for (const AttachedFile& file : attached_)
            Finish("VACUUM: ", "VACUUM " + std::string(file.name) + ";", file.path);
        // After the compaction the log holds every old page: empty it (all attached files too).
        SqlTable result;
        SQLite3Query(*db_, "PRAGMA wal_checkpoint(TRUNCATE);", result);
        if (!result.empty() && !result[0].empty() && result[0][0].integer != 0)
            db_->Fail("database is locked");
        if (db_->Failed()) LogFailure("wal_checkpoint: ", path_);
        db_->Recover();
    }
    return true;
}

void DatabaseChange::Finish(std::string_view step, const std::string& statement,
                            std::string_view path) {
    SQLite3Execute(*db_, statement);
    if (db_->Failed()) LogFailure(step, path);
    db_->Recover();
}

void DatabaseChange::LogFailure(std::string_view step, std::string_view path) {
    std::string line = "Fehler bei " + procedure_ + ": " + std::string(path) + " (";
    line += step;
    line += db_->Why();
    line += step.empty() ? "), nichts geändert" : ")";
    WriteErrorLogFile(ctx_, line);
}

}  // namespace kw
