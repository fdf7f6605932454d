// The history clean of today's Firefox through the program against the same statements in the
// sqlite3 shell with the same pragmas (the frame and the command line: ShellRace.h): a
// places.sqlite of 200,000 places and 1,000,000 visits with its favicons.sqlite, of the schema
// firefox-esr writes (data/demo/firefox). The program's clean runs `kehrwisch /NNV` over a
// prefix of its own; the shell runs the statements that the cleaner runs on this database.

#include <cstdio>
#include <fstream>
#include <string>

#include "ShellRace.h"
#include "cleaners/DatabaseContent.h"
#include "cleaners/SQLite3.h"
#include "cleaners/mozilla/CurrentPlaces.h"

namespace {

constexpr int kPlaces = 200000;
constexpr int kVisits = 1000000;
constexpr int kHosts = 5000;

std::string Host(int place) { return "www.site" + std::to_string(place % kHosts) + ".example"; }
std::string Url(int place) {
    return "https://" + Host(place) + "/seite/" + std::to_string(place) + ".html";
}

/// places.sqlite: a tenth of the places typed, one in fifty bookmarked, one in 400 with a
/// keyword, one in a hundred downloaded; visits of every kind; input history, page metadata.
void BuildPlaces(const fs::path& path, int places, int visits) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, DemoSchema("firefox/places"));
    Exec(db, "BEGIN;");
    {
        Insert origin(db,
                      "INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (?, "
                      "'https://', ?, 100)");
        for (int h = 0; h < kHosts; ++h) origin(h + 1, "www.site" + std::to_string(h) + ".example");
        Insert place(db,
                     "INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, "
                     "frecency, last_visit_date, guid, foreign_count, url_hash, origin_id) "
                     "VALUES (?, ?, ?, ?, 5, ?, ?, ?, ?, ?, ?, ?)");
        Insert bookmark(db,
                        "INSERT INTO moz_bookmarks (type, fk, parent, position, title, guid) "
                        "VALUES (1, ?, 5, ?, 'Lesezeichen', ?)");
        Insert keyword(db, "INSERT INTO moz_keywords (keyword, place_id) VALUES (?, ?)");
        Insert input(db, "INSERT INTO moz_inputhistory VALUES (?, ?, 1)");
        Insert metadata(db,
                        "INSERT INTO moz_places_metadata (place_id, created_at, updated_at, "
                        "total_view_time) VALUES (?, ?, ?, 5000)");
        Insert anno(db,
                    "INSERT INTO moz_annos (place_id, anno_attribute_id, content, "
                    "expiration, type) VALUES (?, ?, ?, 4, 3)");
        Exec(db,
             "INSERT INTO moz_anno_attributes VALUES (1, 'downloads/destinationFileURI'), "
             "(2, 'downloads/metaData');");
        char guid[16];
        for (int i = 1; i <= places; ++i) {
            const bool bookmarked = i % 50 == 0, withKeyword = i % 400 == 0;
            const std::string host = Host(i);
            const std::string revHost(host.rbegin(), host.rend());
            std::snprintf(guid, sizeof guid, "p%011d", i);
            place(i, Url(i), "Seite " + std::to_string(i), revHost + ".", i % 10 == 0 ? 1 : 0,
                  i % 2000, 1797125600000000LL + i, std::string(guid),
                  (bookmarked ? 1 : 0) + (withKeyword ? 1 : 0), static_cast<long long>(i),
                  i % kHosts + 1);
            std::snprintf(guid, sizeof guid, "b%011d", i);
            if (bookmarked) bookmark(i, i / 50, std::string(guid));
            if (withKeyword) keyword("k" + std::to_string(i), i);
            if (i % 40 == 0) input(i, "seite " + std::to_string(i));
            if (i % 10 == 0) metadata(i, 1797125600000LL + i, 1797125600000LL + i);
            if (i % 100 == 0) {
                anno(i, 1, "file:///home/nutzer/datei" + std::to_string(i) + ".zip");
                anno(i, 2, std::string("{\"state\":1,\"fileSize\":1000}"));
            }
        }
        Insert visit(db,
                     "INSERT INTO moz_historyvisits (from_visit, place_id, visit_date, "
                     "visit_type, session) VALUES (?, ?, ?, ?, 0)");
        for (int v = 1; v <= visits; ++v)
            visit(v % 7 == 0 ? v - 1 : 0, static_cast<int>((v * 7919LL) % places + 1),
                  1797125600000000LL + v * 1000LL, v % 9 + 1);
    }
    Exec(db, "COMMIT; ANALYZE;");
    sqlite3_close(db);
}

/// favicons.sqlite: a page for every third place, each with an icon, and a root icon per site.
void BuildFavicons(const fs::path& path, int places) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, DemoSchema("firefox/favicons"));
    Exec(db, "BEGIN;");
    {
        Insert page(db, "INSERT INTO moz_pages_w_icons VALUES (?, ?, ?)");
        Insert icon(db,
                    "INSERT INTO moz_icons (id, icon_url, fixed_icon_url_hash, width, root, "
                    "data) VALUES (?, ?, ?, 16, ?, randomblob(300))");
        Insert link(db, "INSERT INTO moz_icons_to_pages VALUES (?, ?, 0)");
        for (int h = 0; h < kHosts; ++h)
            icon(h + 1, "https://www.site" + std::to_string(h) + ".example/favicon.ico", h, 1);
        for (int i = 3; i <= places; i += 3) {
            page(i, Url(i), static_cast<long long>(i));
            icon(kHosts + i, Url(i) + ".png", kHosts + i, 0);
            link(i, kHosts + i);
        }
    }
    Exec(db, "COMMIT; ANALYZE;");
    sqlite3_close(db);
}

/// What the cleaner runs on the model for the history alone, with the pragmas and the end of
/// its database change, as the shell gets it.
bool WriteStatements(const Layout& at) {
    auto db = kw::SqliteDatabase::Open((at.model() / "places.sqlite").string(),
                                       kw::SqliteDatabase::Access::ReadOnly);
    if (!db->Attach("favicons", (at.model() / "favicons.sqlite").string()).empty()) return false;
    const kw::DatabaseContent places = kw::DatabaseContent::Read(*db);
    const kw::DatabaseContent favicons = kw::DatabaseContent::Read(*db, "favicons");
    const kw::PlacesStatements history = kw::CurrentHistory({places, &favicons}, false);
    std::ofstream out(at.statements());
    out << "ATTACH DATABASE 'favicons.sqlite' AS favicons;\nPRAGMA secure_delete = ON;\n"
           "BEGIN IMMEDIATE;\n"
        << history.count << "\n";
    for (const std::string& statement : history.statements) out << statement << "\n";
    out << "COMMIT;\nVACUUM;\nVACUUM favicons;\nPRAGMA wal_checkpoint(TRUNCATE);\n";
    return static_cast<bool>(out);
}

int Build(const Layout& at, int divisor) {
    fs::create_directories(at.model());
    fs::create_directories(at.shell());
    std::printf("building places.sqlite: %d places, %d visits ...\n", kPlaces / divisor,
                kVisits / divisor);
    BuildPlaces(at.model() / "places.sqlite", kPlaces / divisor, kVisits / divisor);
    BuildFavicons(at.model() / "favicons.sqlite", kPlaces / divisor);
    std::printf("size: %.1f MB + %.1f MB\n",
                static_cast<double>(fs::file_size(at.model() / "places.sqlite")) / 1e6,
                static_cast<double>(fs::file_size(at.model() / "favicons.sqlite")) / 1e6);
    return BuildPrefix(at, "Netscape") && WriteStatements(at) ? 0 : 1;
}

[[noreturn]] void CleanThroughProgram(const Layout& at) {
    CopyModels(at, at.profile(), {"places.sqlite", "favicons.sqlite"});
    UseBenchHome(at.home().string());
    setenv("KEHRWISCH_PREFIX", at.prefix().c_str(), 1);
    ExecProgram((fs::read_symlink("/proc/self/exe").parent_path() / "kehrwisch").string(),
                {"/NNV"});
}

[[noreturn]] void CleanThroughShell(const Layout& at) {
    CopyModels(at, at.shell(), {"places.sqlite", "favicons.sqlite"});
    ExecShell(at, "places.sqlite");
}

/// The rows that are left, table by table, to compare the two cleans.
std::string Remains(const fs::path& folder) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "places.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Exec(db, "ATTACH DATABASE '" + (folder / "favicons.sqlite").string() + "' AS favicons;");
    const std::string rows =
        CountRows(db, {"moz_places", "moz_historyvisits", "moz_origins", "moz_annos",
                       "moz_inputhistory", "favicons.moz_pages_w_icons", "favicons.moz_icons"});
    sqlite3_close(db);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    return RunShellRace(argc, argv,
                        {"places-current", Build, CleanThroughProgram, CleanThroughShell, Remains});
}
