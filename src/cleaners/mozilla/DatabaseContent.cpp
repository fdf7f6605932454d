/*
 * Collects a database's tables with their columns, upper-cased, and its user_version. Callers can
 * then test for tables and columns regardless of case and tell Firefox 3 places files from later
 * ones.
 */
#include "cleaners/mozilla/DatabaseContent.h"

#include "cleaners/SQLite3.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

// Firefox 4 numbered its places schema 11 and gave every place a `guid`.
constexpr long kFirstCurrentPlacesVersion = 11;

}  // namespace

DatabaseContent DatabaseContent::Read(SqliteDatabase& db, std::string_view schema) {
    DatabaseContent content;
    const std::string name(schema);
    SqlTable rows;
    SQLite3Query(db,
                 "SELECT m.name, c.name FROM " + name +
                     ".sqlite_master AS m, "
                     "pragma_table_info(m.name, ?) AS c WHERE m.type = 'table'",
                 rows, {name});
    for (const SqlRow& row : rows)
        if (row.size() == 2)
            content.columns_[UpperCase(row[0].text)].insert(UpperCase(row[1].text));
    SqlTable version;
    SQLite3Query(db, "PRAGMA " + name + ".user_version;", version);
    // Without a readable version the value stays 0.
    if (!version.empty() && !version[0].empty()) content.userVersion_ = version[0][0].integer;
    return content;
}

bool DatabaseContent::HasTable(std::string_view table) const {
    return columns_.find(UpperCase(table)) != columns_.end();
}

bool DatabaseContent::HasColumn(std::string_view table, std::string_view column) const {
    const auto found = columns_.find(UpperCase(table));
    return found != columns_.end() && found->second.count(UpperCase(column)) > 0;
}

PlacesGeneration PlacesGenerationOf(const DatabaseContent& content) {
    // Either sign suffices: a schema version of 11 or more, or a guid column in moz_places.
    if (content.UserVersion() >= kFirstCurrentPlacesVersion ||
        content.HasColumn("moz_places", "guid"))
        return PlacesGeneration::Current;
    return PlacesGeneration::Firefox3;
}

}  // namespace kw
