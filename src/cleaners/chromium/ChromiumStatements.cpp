/*
 * Builds the statement lists of the cleaning actions from a DatabaseContent check, so no statement
 * names a table or column the database lacks. History and typed-address deletions are followed by
 * AddDependents, which removes the rows of kDependents whose key no longer appears in the parent
 * table. Cookie deletion and the cookie listing share KeptCondition, so both use the same
 * condition with the keep entries as bound parameters. Favicons are kept through a temporary table
 * that holds the pages to keep. A true as the second member marks the step whose rows the header
 * calls counted.
 */
#include "cleaners/chromium/ChromiumStatements.h"

#include "cleaners/CookieKeepList.h"
#include "text/TextCodec.h"

namespace kw::chromium {
namespace {

/// A statement that keeps only the rows of `table` whose `column` is still among the values of
/// `parent`: what hangs on deleted pages or visits.
struct Dependent {
    const char* table;
    const char* column;
    const char* parent;  ///< "urls", "visits", "segments", "clusters", "clusters_and_visits"
    const char* parentColumn;
};

// In the order that leaves nothing behind: a table comes after the one it hangs on.
constexpr Dependent kDependents[] = {
    {"visit_source", "id", "visits", "id"},
    {"visited_links", "link_url_id", "urls", "id"},
    {"keyword_search_terms", "url_id", "urls", "id"},
    {"segments", "url_id", "urls", "id"},
    {"segment_usage", "segment_id", "segments", "id"},
    {"content_annotations", "visit_id", "visits", "id"},
    {"context_annotations", "visit_id", "visits", "id"},
    {"clusters_and_visits", "visit_id", "visits", "id"},
    {"cluster_visit_duplicates", "visit_id", "visits", "id"},
    {"cluster_visit_duplicates", "duplicate_visit_id", "visits", "id"},
    {"clusters", "cluster_id", "clusters_and_visits", "cluster_id"},
    {"cluster_keywords", "cluster_id", "clusters", "cluster_id"},
};

// Summaries the browser writes of what was browsed; they go with the whole history.
constexpr const char* kHistorySummaries[] = {"journeys", "journey_history_entries",
                                             "journey_continuation_queries"};

// Wraps a name in double quotes and doubles each quote inside it, so my"t becomes "my""t". This
// lets table names read from the database itself be used as identifiers.
std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

// Skips any pair whose table or parent column is missing. Steps come out in kDependents order, so
// segments are trimmed before segment_usage is checked against them. The IS NOT NULL filter
// matters because "x NOT IN (..., NULL)" is never true, which would delete nothing.
void AddDependents(const DatabaseContent& schema, std::vector<SqlStep>& steps) {
    for (const Dependent& d : kDependents) {
        if (!schema.HasColumn(d.table, d.column) || !schema.HasColumn(d.parent, d.parentColumn))
            continue;
        steps.push_back({std::string("DELETE FROM ") + d.table + " WHERE " + d.column +
                         " NOT IN (SELECT " + d.parentColumn + " FROM " + d.parent + " WHERE " +
                         d.parentColumn + " IS NOT NULL);"});
    }
}

/// The condition of the kept cookies, with the entries as bound parameters ("" for none).
std::string KeptCondition(const CookieKeepRules& keep, SqlParams& params) {
    // Strips one leading dot, to match kBareHost, which strips it from host_key.
    auto bare = [](std::string entry) {
        if (entry.starts_with('.')) entry.erase(0, 1);
        return entry;
    };
    // Appends each value to params in the same order as the "?" it writes, cookies before hosts,
    // which is also their order in the SQL text.
    auto placeholders = [&](const std::vector<std::string>& values) {
        std::string list;
        for (const std::string& value : values) {
            list += list.empty() ? "?" : ", ?";
            params.push_back(bare(value));
        }
        return list;
    };
    // ".a.org" and "a.org" both compare as "a.org", so a keep entry matches with or without the
    // dot.
    constexpr const char* kBareHost =
        "(CASE WHEN substr(host_key, 1, 1) = '.' THEN substr(host_key, 2) ELSE host_key END)";
    std::string kept;
    // Cookie entries compare against "host - name": host_key ".a.org" with name "sid" gives "a.org
    // - sid".
    if (!keep.Cookies().empty())
        kept =
            std::string(kBareHost) + " || ' - ' || name IN (" + placeholders(keep.Cookies()) + ")";
    if (!keep.Hosts().empty())
        kept += (kept.empty() ? "" : " OR ") + std::string(kBareHost) + " IN (" +
                placeholders(keep.Hosts()) + ")";
    return kept;
}

}  // namespace

bool IsKnownHistory(const DatabaseContent& schema) {
    return schema.HasColumns("urls", {"id", "url", "typed_count"});
}

bool IsKnownCookies(const DatabaseContent& schema) {
    return schema.HasColumns("cookies", {"host_key", "name"});
}

bool HasMetaTable(const DatabaseContent& schema) {
    return schema.HasColumns("meta", {"key", "value"});
}

std::vector<SqlStep> HistorySteps(const DatabaseContent& schema, bool leaveTyped) {
    std::vector<SqlStep> steps;
    const bool visits = schema.HasColumns("visits", {"id", "url"});
    // Visits are deleted before urls, because their condition reads urls.typed_count.
    if (leaveTyped) {
        if (visits)
            steps.push_back(
                {"DELETE FROM visits WHERE url NOT IN "
                 "(SELECT id FROM urls WHERE typed_count > 0);"});
        steps.push_back({"DELETE FROM urls WHERE NOT (typed_count > 0);", true});
    } else {
        if (visits) steps.push_back({"DELETE FROM visits;"});
        steps.push_back({"DELETE FROM urls;", true});
    }
    // Added after the pages and visits are deleted, so the dependent rows are checked against what
    // remains.
    AddDependents(schema, steps);
    for (const char* table : kHistorySummaries)
        if (schema.HasTable(table)) steps.push_back({std::string("DELETE FROM ") + table + ";"});
    return steps;
}

std::vector<SqlStep> TypedSteps(const DatabaseContent& schema) {
    std::vector<SqlStep> steps;
    if (schema.HasColumns("visits", {"id", "url"}))
        steps.push_back(
            {"DELETE FROM visits WHERE url IN (SELECT id FROM urls WHERE typed_count > 0);"});
    steps.push_back({"DELETE FROM urls WHERE typed_count > 0;", true});
    AddDependents(schema, steps);
    return steps;
}

std::vector<SqlStep> DownloadSteps(const DatabaseContent& schema) {
    std::vector<SqlStep> steps;
    // The child tables of downloads go first; only the downloads table itself is counted.
    for (const char* table : {"downloads_url_chains", "downloads_slices", "downloads_reroute_info"})
        if (schema.HasTable(table)) steps.push_back({std::string("DELETE FROM ") + table + ";"});
    if (schema.HasTable("downloads")) steps.push_back({"DELETE FROM downloads;", true});
    return steps;
}

std::vector<SqlStep> FormSteps(const DatabaseContent& schema) {
    std::vector<SqlStep> steps;
    // Both the autocomplete and the autofill values are counted; autofill_dates is not.
    if (schema.HasTable("autocomplete")) steps.push_back({"DELETE FROM autocomplete;", true});
    // The oldest layout keeps the dates of each value in a table of their own.
    if (schema.HasTable("autofill_dates")) steps.push_back({"DELETE FROM autofill_dates;"});
    if (schema.HasTable("autofill")) steps.push_back({"DELETE FROM autofill;", true});
    return steps;
}

std::vector<SqlStep> EmptyTablesSteps(const DatabaseContent& schema) {
    std::vector<SqlStep> steps;
    // Every table except meta is emptied. The names come from the database, so each one is quoted.
    for (const std::string& table : schema.Tables())
        if (!EqualsIgnoreCase(table, "meta"))
            steps.push_back({"DELETE FROM " + Quoted(table) + ";"});
    return steps;
}

std::vector<SqlStep> CookieSteps(const CookieKeepRules& keep) {
    SqlParams params;
    const std::string kept = KeptCondition(keep, params);
    // With no keep entries, every cookie is deleted.
    if (kept.empty()) return {{"DELETE FROM cookies;", true}};
    return {{"DELETE FROM cookies WHERE NOT (" + kept + ");", true, params}};
}

SqlStep CookieListStep(const CookieKeepRules& keep) {
    SqlParams params;
    const std::string kept = KeptCondition(keep, params);
    std::string sql = "SELECT host_key || ' - ' || name FROM cookies";
    if (!kept.empty()) sql += " WHERE NOT (" + kept + ")";
    // Uses the same condition and parameter order as CookieSteps, so it lists exactly the rows
    // that step deletes. It is not counted.
    return {sql + " ORDER BY host_key, name;", false, params};
}

std::vector<SqlStep> FaviconSteps(const DatabaseContent& schema,
                                  const std::vector<std::string>& keptPages) {
    std::vector<SqlStep> steps;
    // Without a usable icon_mapping no step is produced, so no favicon or bitmap is touched
    // either.
    if (!schema.HasColumns("icon_mapping", {"page_url", "icon_id"})) return steps;
    // The primary key together with INSERT OR IGNORE lets duplicate pages in keptPages pass
    // without an error.
    steps.push_back({"CREATE TEMP TABLE kept_pages (url TEXT PRIMARY KEY);"});
    for (const std::string& page : keptPages)
        steps.push_back({"INSERT OR IGNORE INTO temp.kept_pages VALUES (?);", false, {page}});
    steps.push_back(
        {"DELETE FROM icon_mapping WHERE page_url NOT IN (SELECT url FROM temp.kept_pages);"});
    // Runs after the mappings are trimmed, so icons that only gone pages used are removed. The IS
    // NOT NULL guard matters because NOT IN with a NULL in the list deletes nothing.
    if (schema.HasColumn("favicons", "id"))
        steps.push_back(
            {"DELETE FROM favicons WHERE id NOT IN "
             "(SELECT icon_id FROM icon_mapping WHERE icon_id IS NOT NULL);"});
    if (schema.HasColumn("favicon_bitmaps", "icon_id") && schema.HasColumn("favicons", "id"))
        steps.push_back(
            {"DELETE FROM favicon_bitmaps WHERE icon_id NOT IN (SELECT id FROM favicons);"});
    // Dropping the temporary table lets the next run on the same connection create it again.
    steps.push_back({"DROP TABLE temp.kept_pages;"});
    return steps;
}

}  // namespace kw::chromium
