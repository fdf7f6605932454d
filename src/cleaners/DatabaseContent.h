#pragma once
// What a database holds, as far as a cleaner's statements depend on it: its tables with their
// columns and its schema version, read from the database itself. The statements are chosen by
// this, never by the name or version of the browser that wrote the file.

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

class SqliteDatabase;

class DatabaseContent {
  public:
    /// Reads the tables of the database `schema` ("main" or an attached name of the program's
    /// own), without SQLite's own (sqlite_...). A database that cannot be read holds nothing
    /// and is left failed.
    static DatabaseContent Read(SqliteDatabase& db, std::string_view schema = "main");

    /// Names compare without regard to case, as in SQL.
    bool HasTable(std::string_view table) const;
    bool HasColumn(std::string_view table, std::string_view column) const;
    bool HasColumns(std::string_view table, std::initializer_list<std::string_view> columns) const;
    /// Every table as the database spells it.
    const std::vector<std::string>& Tables() const { return names_; }
    long UserVersion() const { return userVersion_; }

  private:
    std::map<std::string, std::set<std::string>, std::less<>> columns_;  ///< upper-case names
    std::vector<std::string> names_;
    long userVersion_ = 0;
};

}  // namespace kw
