#include "cleaners/mozilla/CurrentPlaces.h"

#include <string_view>

#include "cleaners/SQLite3.h"

namespace kw {
namespace {

/// A statement that is taken when its tables exist.
struct TableRule {
    std::string_view table;
    std::string_view alsoNeeds;  ///< a second table it reads ("" for none)
    std::string_view statement;
};

// What only pointed at deleted visits and places, in an order in which each rule sees the
// deletions of the rules before it.
constexpr TableRule kOrphanRules[] = {
    {"moz_historyvisits", "",
     "DELETE FROM moz_historyvisits WHERE place_id NOT IN (SELECT id FROM moz_places);"},
    {"moz_historyvisits_extra", "",
     "DELETE FROM moz_historyvisits_extra WHERE visit_id NOT IN (SELECT id FROM "
     "moz_historyvisits);"},
    {"moz_inputhistory", "",
     "DELETE FROM moz_inputhistory WHERE place_id NOT IN (SELECT id FROM moz_places);"},
    {"moz_annos", "", "DELETE FROM moz_annos WHERE place_id NOT IN (SELECT id FROM moz_places);"},
    {"moz_places_extra", "",
     "DELETE FROM moz_places_extra WHERE place_id NOT IN (SELECT id FROM moz_places);"},
    {"moz_places_metadata", "",
     "DELETE FROM moz_places_metadata WHERE place_id NOT IN (SELECT id FROM moz_places) OR "
     "referrer_place_id NOT IN (SELECT id FROM moz_places);"},
    {"moz_places_metadata_search_queries", "moz_places_metadata",
     "DELETE FROM moz_places_metadata_search_queries WHERE id NOT IN (SELECT search_query_id "
     "FROM moz_places_metadata WHERE search_query_id IS NOT NULL);"},
    {"moz_newtab_shortcuts_interaction", "",
     "DELETE FROM moz_newtab_shortcuts_interaction WHERE place_id NOT IN (SELECT id FROM "
     "moz_places);"},
    {"moz_origins", "",
     "DELETE FROM moz_origins WHERE id NOT IN (SELECT origin_id FROM moz_places WHERE origin_id "
     "IS NOT NULL);"},
    // Up to Firefox 54 the favicons lived in places.sqlite.
    {"moz_favicons", "",
     "DELETE FROM moz_favicons WHERE id NOT IN (SELECT favicon_id FROM moz_places WHERE "
     "favicon_id IS NOT NULL);"},
};

// The pages of favicons.sqlite are found by the hash and the text of their address.
constexpr std::string_view kVanishedPages =
    "DELETE FROM favicons.moz_pages_w_icons WHERE NOT EXISTS (SELECT 1 FROM main.moz_places AS "
    "p WHERE p.url_hash = moz_pages_w_icons.page_url_hash AND p.url = "
    "moz_pages_w_icons.page_url);";
constexpr std::string_view kUnusedLinks =
    "DELETE FROM favicons.moz_icons_to_pages WHERE page_id NOT IN (SELECT id FROM "
    "favicons.moz_pages_w_icons);";
constexpr std::string_view kUnusedIcons =
    "DELETE FROM favicons.moz_icons WHERE id NOT IN (SELECT icon_id FROM "
    "favicons.moz_icons_to_pages)";
// A site's root icon serves every page of the site without a link of its own: it stays while
// the site has a place.
constexpr std::string_view kKeptRootIcons =
    " AND (root = 0 OR icon_url NOT IN (SELECT prefix || host || '/favicon.ico' FROM "
    "main.moz_origins))";

constexpr std::string_view kDownloadAttributes =
    "(SELECT id FROM moz_anno_attributes WHERE name IN ('downloads/destinationFileURI', "
    "'downloads/metaData'))";
constexpr std::string_view kDownloadVisit = "visit_type = 7";

/// The places that no bookmark and no keyword holds (keywords name their place since Firefox
/// 39; before, a keyword hung on a bookmark).
std::string NotHeld(const DatabaseContent& places) {
    std::string condition = "id NOT IN (SELECT fk FROM moz_bookmarks WHERE fk IS NOT NULL)";
    if (places.HasColumn("moz_keywords", "place_id"))
        condition +=
            " AND id NOT IN (SELECT place_id FROM moz_keywords WHERE place_id IS NOT NULL)";
    return condition;
}

/// Asks the browser to compute the ranking of changed places anew, where it keeps such a mark.
std::string RecomputeRanking(const DatabaseContent& places) {
    std::string set;
    for (std::string_view column : {"recalc_frecency", "recalc_alt_frecency"})
        if (places.HasColumn("moz_places", column)) set += ", " + std::string(column) + " = 1";
    return set;
}

void AddFavicons(const CurrentPlaces& content, std::vector<std::string>& statements) {
    const DatabaseContent* icons = content.favicons;
    if (icons == nullptr || !icons->HasTable("moz_pages_w_icons") ||
        !icons->HasTable("moz_icons_to_pages") || !icons->HasTable("moz_icons") ||
        !content.places.HasColumn("moz_places", "url_hash"))
        return;
    statements.emplace_back(kVanishedPages);
    statements.emplace_back(kUnusedLinks);
    std::string unused(kUnusedIcons);
    if (icons->HasColumn("moz_icons", "root") && content.places.HasTable("moz_origins"))
        unused += kKeptRootIcons;
    statements.push_back(unused + ";");
}

/// Ends an action with the removal of what only pointed at what it deleted.
void AddOrphans(const CurrentPlaces& content, std::vector<std::string>& statements) {
    for (const TableRule& rule : kOrphanRules)
        if (content.places.HasTable(rule.table) &&
            (rule.alsoNeeds.empty() || content.places.HasTable(rule.alsoNeeds)))
            statements.emplace_back(rule.statement);
    AddFavicons(content, statements);
}

}  // namespace

PlacesStatements CurrentHistory(const CurrentPlaces& content, bool leaveTypedPlaces) {
    PlacesStatements action{"SELECT COUNT(*) FROM moz_historyvisits;", {}};
    auto& statements = action.statements;
    statements.emplace_back("DELETE FROM moz_historyvisits;");
    const std::string unheld = NotHeld(content.places);
    statements.push_back("DELETE FROM moz_places WHERE " +
                         (leaveTypedPlaces ? "typed = 0 AND " + unheld : unheld) + ";");
    // The kept places tell nothing more about when and how often they were visited.
    statements.push_back("UPDATE moz_places SET visit_count = 0, last_visit_date = NULL" +
                         RecomputeRanking(content.places) +
                         " WHERE visit_count <> 0 OR last_visit_date IS NOT NULL;");
    // Each row records the time spent on one visit.
    if (content.places.HasTable("moz_places_metadata"))
        statements.emplace_back("DELETE FROM moz_places_metadata;");
    AddOrphans(content, statements);
    return action;
}

PlacesStatements CurrentTypedPlaces(const CurrentPlaces& content) {
    const std::string typed = "typed = 1 AND " + NotHeld(content.places);
    const bool inputHistory = content.places.HasTable("moz_inputhistory");
    PlacesStatements action{"SELECT (SELECT COUNT(*) FROM moz_places WHERE " + typed + ")" +
                                (inputHistory ? " + (SELECT COUNT(*) FROM moz_inputhistory)" : "") +
                                ";",
                            {}};
    if (inputHistory) action.statements.emplace_back("DELETE FROM moz_inputhistory;");
    action.statements.push_back("DELETE FROM moz_places WHERE " + typed + ";");
    AddOrphans(content, action.statements);
    return action;
}

PlacesStatements CurrentDownloads(const CurrentPlaces& content) {
    const bool annotated =
        content.places.HasTable("moz_annos") && content.places.HasTable("moz_anno_attributes");
    const std::string visit(kDownloadVisit);
    const std::string attributes(kDownloadAttributes);
    std::string downloads = "(id IN (SELECT place_id FROM moz_historyvisits WHERE " + visit + ")";
    if (annotated)
        downloads += " OR id IN (SELECT place_id FROM moz_annos WHERE anno_attribute_id IN " +
                     attributes + ")";
    downloads += ")";
    PlacesStatements action{"SELECT COUNT(*) FROM moz_places WHERE " + downloads + ";", {}};
    auto& statements = action.statements;

    std::string onlyTheirs = downloads + " AND " + NotHeld(content.places) +
                             " AND id NOT IN (SELECT place_id FROM moz_historyvisits WHERE NOT " +
                             visit + ")";
    if (annotated)
        onlyTheirs +=
            " AND id NOT IN (SELECT place_id FROM moz_annos WHERE anno_attribute_id "
            "NOT IN " +
            attributes + ")";
    statements.push_back("DELETE FROM moz_places WHERE " + onlyTheirs + ";");
    // A kept place forgets when it was downloaded.
    statements.push_back(
        "UPDATE moz_places SET last_visit_date = (SELECT MAX(visit_date) FROM moz_historyvisits "
        "WHERE place_id = moz_places.id AND NOT " +
        visit + ")" + RecomputeRanking(content.places) + " WHERE " + downloads + ";");
    statements.push_back("DELETE FROM moz_historyvisits WHERE " + visit + ";");
    if (annotated)
        statements.push_back("DELETE FROM moz_annos WHERE anno_attribute_id IN " + attributes +
                             ";");
    AddOrphans(content, statements);
    return action;
}

long RunPlacesStatements(SqliteDatabase& db, const PlacesStatements& action) {
    SqlTable counted;
    SQLite3Query(db, action.count, counted);
    for (const std::string& statement : action.statements) SQLite3Execute(db, statement);
    if (db.Failed() || counted.empty() || counted[0].empty()) return 0;
    return static_cast<long>(counted[0][0].integer);
}

}  // namespace kw
