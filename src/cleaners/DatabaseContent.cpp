/*
 * Reads a database's table names, column names and user version once, so that cleaners can test
 * for them without regard to case.
 */
#include "cleaners/DatabaseContent.h"

#include "cleaners/SQLite3.h"
#include "text/TextCodec.h"

namespace kw {

DatabaseContent DatabaseContent::Read(SqliteDatabase& db, std::string_view schema) {
    DatabaseContent content;
    const std::string name(schema);
    SqlTable rows;
    SQLite3Query(db,
                 "SELECT m.name, c.name FROM " + name +
                     ".sqlite_master AS m, "
                     "pragma_table_info(m.name, ?) AS c WHERE m.type = 'table' "
                     "AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 rows, {name});
    for (const SqlRow& row : rows) {
        if (row.size() != 2) continue;
        auto& columns = content.columns_[UpperCase(row[0].text)];
        // A table's name is recorded as the database spells it only on its first column, while its
        // column set is still empty.
        if (columns.empty()) content.names_.push_back(row[0].text);
        columns.insert(UpperCase(row[1].text));
    }
    content.userVersion_ =
        static_cast<long>(SQLite3Number(db, "PRAGMA " + name + ".user_version;"));
    return content;
}

bool DatabaseContent::HasTable(std::string_view table) const {
    return columns_.find(UpperCase(table)) != columns_.end();
}

bool DatabaseContent::HasColumn(std::string_view table, std::string_view column) const {
    const auto found = columns_.find(UpperCase(table));
    return found != columns_.end() && found->second.count(UpperCase(column)) > 0;
}

bool DatabaseContent::HasColumns(std::string_view table,
                                 std::initializer_list<std::string_view> columns) const {
    for (std::string_view column : columns)
        if (!HasColumn(table, column)) return false;
    return true;
}

}  // namespace kw
