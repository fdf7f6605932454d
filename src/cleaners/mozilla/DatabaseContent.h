#pragma once
// What a database holds, as far as the cleaner's statements depend on it: its tables with their
// columns and its schema version. The statements are chosen by this, never by the name of the
// browser that wrote the file.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace kw {

class SqliteDatabase;

class DatabaseContent {
  public:
    /// Reads the tables of the database `schema` ("main" or an attached name of the program's
    /// own). A database that cannot be read holds nothing.
    static DatabaseContent Read(SqliteDatabase& db, std::string_view schema = "main");

    /// Names compare without regard to case, as in SQL.
    bool HasTable(std::string_view table) const;
    bool HasColumn(std::string_view table, std::string_view column) const;
    long UserVersion() const { return userVersion_; }

  private:
    std::map<std::string, std::set<std::string>, std::less<>> columns_;  ///< upper-case names
    long userVersion_ = 0;
};

/// The two generations of places.sqlite: Firefox 3 (with its favicons inside, schema versions
/// below 11 and no `guid` of places) and every later one.
enum class PlacesGeneration { Firefox3, Current };
PlacesGeneration PlacesGenerationOf(const DatabaseContent& content);

}  // namespace kw
