#include "cleaners/mozilla/ProfileDatabases.h"

#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {

std::shared_ptr<SqliteDatabase> ProfileDatabases::Open(std::string_view path) {
    const std::string hostPath = ctx_.services.files.ToHostPath(path);
    if (!ctx_.run.preview) return SqliteDatabase::Open(hostPath, SqliteDatabase::Access::ReadWrite);
    auto found = copies_.find(path);
    if (found == copies_.end())
        found = copies_.emplace(std::string(path), SqliteDatabase::OpenCopy(hostPath)).first;
    return found->second;
}

DatabaseChange::DatabaseChange(Session& ctx, ProfileDatabases& databases,
                               std::string_view procedure, std::string_view path)
    : ctx_(ctx), procedure_(procedure), path_(path), db_(databases.Open(path)) {
    // IMMEDIATE takes the write lock now, so a running browser stops us before any count.
    SQLite3Execute(*db_, "BEGIN IMMEDIATE;");
}

DatabaseChange::~DatabaseChange() { db_->Recover(); }

bool DatabaseChange::Commit() {
    SQLite3Execute(*db_, "COMMIT;");
    if (db_->Failed()) {
        LogFailure("");
        return false;
    }
    if (!ctx_.run.preview) {
        SQLite3Execute(*db_, "VACUUM;");
        if (db_->Failed()) LogFailure("VACUUM: ");
    }
    return true;
}

void DatabaseChange::LogFailure(std::string_view step) {
    std::string line = "Fehler bei " + procedure_ + ": " + path_ + " (";
    line += step;
    line += db_->Why();
    line += step.empty() ? "), nichts geändert" : ")";
    WriteErrorLogFile(ctx_, line);
}

}  // namespace kw
