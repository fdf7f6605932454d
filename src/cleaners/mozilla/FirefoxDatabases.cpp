// The SQLite procedures of the cleaner: the databases of Firefox 3 and SeaMonkey 2, and those of
// every later Firefox, told apart by what they hold.
#include <string>
#include <type_traits>

#include "cleaners/SQLite3.h"
#include "cleaners/mozilla/CurrentPlaces.h"
#include "cleaners/mozilla/NetscapeActions.h"
#include "session/ActionReport.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"

namespace kw {
namespace {

// Firefox 4 numbered its places schema 11 and gave every place a `guid`.
constexpr long kFirstCurrentPlacesVersion = 11;

/// The two generations of places.sqlite: Firefox 3 (with its favicons inside, schema versions
/// below 11 and no `guid` of places) and every later one.
bool IsFirefox3Places(const DatabaseContent& places) {
    return places.UserVersion() < kFirstCurrentPlacesVersion &&
           !places.HasColumn("moz_places", "guid");
}

// Places the user bookmarked stay, whatever an action removes. "fk != 0" also leaves out
// the NULL of folders and separators, so NOT IN over this list can be true.
constexpr const char* kBookmarked = "(SELECT FK FROM MOZ_BOOKMARKS where fk != 0)";

std::string Sql(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

/// The rows' first columns as lines of the preview (read before the rows are deleted).
void ShowRows(Session& ctx, const SqlTable& rows) {
    for (const SqlRow& row : rows)
        if (!row.empty()) ShowPreview(ctx, row.front().text);
}

/// Counts the rows of a table, deletes them all (with the rows of `linked` tables that only
/// point at them, where those exist), and returns how many went; a preview lists each by its
/// `detail` column.
double ClearTable(Session& ctx, NetscapeProfileRun& run, std::string_view procedure,
                  std::string_view file, std::string_view table, std::string_view detail,
                  std::string_view deletion, std::initializer_list<std::string_view> linked = {}) {
    DatabaseChange change(ctx, run.databases, procedure, run.File(file));
    SqliteDatabase& db = change.db();
    SqlTable rows;
    SQLite3Query(db, Sql({"SELECT ", detail, " FROM ", table, ";"}), rows);
    const long before = SQLite3Count(db, table, "", false);
    SQLite3Execute(db, deletion);
    const DatabaseContent content = DatabaseContent::Read(db);
    for (std::string_view other : linked)
        if (content.HasTable(other)) SQLite3Execute(db, "DELETE FROM " + std::string(other) + ";");
    const long after = SQLite3Count(db, table, "", false);
    if (!change.Commit()) return 0;
    ShowRows(ctx, rows);
    return before - after;
}

/// Changes places.sqlite (with the profile's favicons.sqlite beside it) by the statements of
/// its generation: `firefox3` runs them on a Firefox 3 database and returns the count, or is
/// nullptr where that generation has nothing to change; `current` gives them for a later one.
template <typename Firefox3, typename Current>
double ChangePlaces(Session& ctx, NetscapeProfileRun& run, std::string_view procedure,
                    Firefox3 firefox3, Current current) {
    std::vector<AttachedFile> attached;
    if (FileExists(ctx, run.File("favicons.sqlite")))
        attached.push_back({"favicons", run.File("favicons.sqlite")});
    DatabaseChange change(ctx, run.databases, procedure, run.File("places.sqlite"), attached);
    SqliteDatabase& db = change.db();
    const DatabaseContent places = DatabaseContent::Read(db);
    long count = 0;
    // A database that cannot be read goes on to the commit, which names why.
    const bool readable = !db.Failed();
    if (readable && IsFirefox3Places(places)) {
        if constexpr (std::is_null_pointer_v<Firefox3>) {
            return 0;
        } else {
            count = firefox3(db);
        }
    } else if (readable) {
        const bool withFavicons = change.IsAttached("favicons");
        const DatabaseContent favicons =
            withFavicons ? DatabaseContent::Read(db, "favicons") : DatabaseContent();
        count = RunPlacesStatements(
            db, current(CurrentPlaces{places, withFavicons ? &favicons : nullptr}));
    }
    return change.Commit() ? count : 0;
}

/// The history statements for Firefox 3: when the URL action runs too, the typed places are
/// left to it.
long ChronikFirefox3(SqliteDatabase& db, bool urlsToo) {
    long count = 0;
    if (urlsToo) {
        count = SQLite3Count(db, "moz_historyvisits",
                             "visit_type not in (0,4,7) and place_id not in (select id from "
                             "moz_places where typed=1);",
                             true) +
                SQLite3Count(db, "moz_historyvisits",
                             "visit_type not in (0,4,7) and place_id in (select fk from "
                             "moz_bookmarks where fk != 0);",
                             true);
    } else {
        count = SQLite3Count(db, "moz_historyvisits", "visit_type not in (0,4,7);", false);
    }

    // A bookmarked place without a favicon has a NULL favicon_id: left in the list, it would
    // make NOT IN unknown for every favicon and nothing would ever be deleted.
    SQLite3Execute(db, Sql({"DELETE FROM MOZ_FAVICONS WHERE ID not in (SELECT favicon_id FROM "
                            "MOZ_PLACES WHERE favicon_id IS NOT NULL AND id in ",
                            kBookmarked, ");"}));
    if (urlsToo) {
        SQLite3Execute(
            db, Sql({"DELETE FROM MOZ_PLACES WHERE typed<>1 and id not in ", kBookmarked, ";"}));
        SQLite3Execute(db,
                       "DELETE FROM moz_historyvisits where place_id not in (select id from "
                       "moz_places where typed=1);");
        SQLite3Execute(db,
                       "DELETE FROM moz_historyvisits where visit_type not in (0,4,7) and "
                       "place_id in (select fk from moz_bookmarks where fk !=0);");
    } else {
        SQLite3Execute(db, Sql({"DELETE FROM MOZ_PLACES WHERE id not in ", kBookmarked, ";"}));
        SQLite3Execute(db, "DELETE FROM MOZ_HISTORYVISITS;");
    }
    SQLite3Execute(db, "DELETE FROM MOZ_INPUTHISTORY;");
    // Most bookmarks have no keyword (NULL): the same trap as the favicons above.
    SQLite3Execute(db,
                   "DELETE FROM MOZ_KEYWORDS WHERE ID NOT IN (SELECT KEYWORD_ID FROM "
                   "MOZ_BOOKMARKS WHERE KEYWORD_ID IS NOT NULL);");
    return count;
}

/// The typed-address statements for Firefox 3.
long UrlsFirefox3(SqliteDatabase& db, bool historyToo) {
    const std::string typedPlaces =
        Sql({"SELECT ID FROM MOZ_PLACES WHERE typed=1 and id not in ", kBookmarked});
    const std::string favicons =
        Sql({"ID IN (SELECT favicon_id FROM MOZ_PLACES WHERE typed=1 AND ID NOT IN ", kBookmarked,
             ")"});
    const std::string visits = "PLACE_ID IN (" + typedPlaces + ")";
    const std::string places = Sql({"typed=1 AND ID NOT IN ", kBookmarked});
    auto countAll = [&] {
        return SQLite3Count(db, "MOZ_FAVICONS", favicons, false) +
               SQLite3Count(db, "MOZ_HISTORYVISITS", visits, false) +
               SQLite3Count(db, "MOZ_PLACES", places, false);
    };

    const long before = countAll();
    SQLite3Execute(db, "DELETE FROM MOZ_FAVICONS WHERE " + favicons);
    SQLite3Execute(db, "DELETE FROM MOZ_HISTORYVISITS WHERE " + visits);
    SQLite3Execute(db, "DELETE FROM MOZ_PLACES WHERE " + places);
    if (historyToo) SQLite3Execute(db, "DELETE FROM MOZ_HISTORYVISITS;");
    const long after = countAll();
    return before - after;
}

}  // namespace

double Clear_Cookies_FF3(Session& ctx, NetscapeProfileRun& run) {
    SqlParams params;
    const std::string condition = run.keep.SqlCondition("host", "name", params);
    WriteErrorLogFile(ctx, "SQLite3 Version: " + SQLite3Version());
    WriteErrorLogFile(ctx, "SQLite3 Filename: " + SQLite3LibraryPath());

    DatabaseChange change(ctx, run.databases, "Clear_Cookies_FF3", run.File("cookies.sqlite"));
    SqliteDatabase& db = change.db();
    const std::string where = condition.empty() ? "" : " WHERE " + condition;
    // Named as in cookies.txt and in the keep list: host and cookie name.
    SqlTable cookies;
    SQLite3Query(db, "SELECT host || ' - ' || name FROM moz_cookies" + where, cookies, params);
    const long before = SQLite3Count(db, "MOZ_COOKIES", condition, false, params);
    SQLite3Execute(
        db, condition.empty() ? "DELETE FROM MOZ_COOKIES;" : "DELETE FROM moz_cookies" + where,
        params);
    const long after = SQLite3Count(db, "MOZ_COOKIES", condition, false, params);
    if (!change.Commit()) return 0;
    ShowRows(ctx, cookies);
    return before - after;
}

double Clear_Chronik_FF3(Session& ctx, NetscapeProfileRun& run) {
    const bool urlsToo = run.flags[NetscapeFlags::Urls];
    return ChangePlaces(
        ctx, run, "Clear_Chronik_FF3",
        [&](SqliteDatabase& db) { return ChronikFirefox3(db, urlsToo); },
        [&](const CurrentPlaces& places) { return CurrentHistory(places, urlsToo); });
}

double Clear_URLs_FF3(Session& ctx, NetscapeProfileRun& run) {
    const bool historyToo = run.flags[NetscapeFlags::History];
    return ChangePlaces(
        ctx, run, "Clear_URLs_FF3",
        [&](SqliteDatabase& db) { return UrlsFirefox3(db, historyToo); }, CurrentTypedPlaces);
}

double Clear_Downloads_Places(Session& ctx, NetscapeProfileRun& run) {
    return ChangePlaces(ctx, run, "Clear_Downloads_Places", nullptr, CurrentDownloads);
}

double Clear_URLs_SM2(Session& ctx, NetscapeProfileRun& run) {
    return ClearTable(ctx, run, "Clear_URLs_SM2", "urlbarhistory.sqlite", "URLBARHISTORY", "url",
                      "DELETE FROM URLBARHISTORY;");
}

double Clear_Downloads_FF3(Session& ctx, NetscapeProfileRun& run) {
    return ClearTable(ctx, run, "Clear_Downloads_FF3", "downloads.sqlite", "moz_downloads",
                      "ifnull(name, '') || ' - ' || ifnull(source, '')",
                      "DELETE FROM moz_downloads;");
}

double Clear_AutoComplete_FF3(Session& ctx, NetscapeProfileRun& run) {
    // Since Firefox 25 each entry may name the sites it was used on.
    return ClearTable(ctx, run, "Clear_AutoComplete_FF3", "formhistory.sqlite", "moz_formhistory",
                      "fieldname || ': ' || value", "DELETE FROM MOZ_FORMHISTORY;",
                      {"moz_history_to_sources", "moz_sources"});
}

}  // namespace kw
