#include "cleaners/mozilla/MozillaFixture.h"

#include <filesystem>
#include <stdexcept>

#include "support/TempDir.h"

namespace kw::test {

std::string MozillaSchema(const std::string& name) {
    const std::filesystem::path root = KW_SOURCE_DIR;
    const std::string path = (root / "data" / "demo" / "netscape" / (name + ".sql")).string();
    if (!HostExists(path)) throw std::runtime_error("no schema " + path);
    return ReadHostFile(path);
}

FixtureDb::FixtureDb(const std::string& hostPath, const std::string& schema) {
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    if (sqlite3_open(hostPath.c_str(), &db_) != SQLITE_OK)
        throw std::runtime_error("cannot open " + hostPath);
    if (!schema.empty()) Exec(MozillaSchema(schema));
}

FixtureDb::~FixtureDb() { sqlite3_close(db_); }

void FixtureDb::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("fixture SQL failed: " + why + " in " + sql);
    }
}

long long FixtureDb::Number(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    long long value = -1;
    if (stmt && sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

std::string FixtureDb::Column(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    std::string joined;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        if (!joined.empty()) joined += ",";
        const auto* text = sqlite3_column_text(stmt, 0);
        joined += text ? reinterpret_cast<const char*>(text) : "NULL";
    }
    sqlite3_finalize(stmt);
    return joined;
}

FirefoxProfile::FirefoxProfile(TestPrefix& prefix, const std::string& name)
    : prefix_(prefix),
      folder_("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\" + name) {
    prefix_.MakeFolder(folder_);
}

std::string FirefoxProfile::Host(const std::string& file) const {
    return prefix_.Host(file.empty() ? folder_ : folder_ + "\\" + file);
}

void FirefoxProfile::WritePlaces() const {
    FixtureDb db(Host("places.sqlite"), "places");
    // 1 typed, 2 visited by link, 3 bookmarked with a favicon and a keyword, 4 bookmarked and
    // typed without a favicon (NULL), 5 an embedded image. Favicon 4 belongs to no place.
    db.Exec(R"(
INSERT INTO moz_favicons (id, url) VALUES (1, 'http://typed.example/favicon.ico'),
  (2, 'http://visited.example/favicon.ico'), (3, 'http://bookmarked.example/favicon.ico'),
  (4, 'http://gone.example/favicon.ico');
INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, favicon_id) VALUES
  (1, 'http://typed.example/', 'Getippt', 'elpmaxe.depyt.', 2, 1, 1),
  (2, 'http://visited.example/', 'Besucht', 'elpmaxe.detisiv.', 1, 0, 2),
  (3, 'http://bookmarked.example/', 'Lesezeichen', 'elpmaxe.dekramkoob.', 2, 0, 3),
  (4, 'http://bookmarked-typed.example/', 'Getippt und gemerkt', 'elpmaxe.depyt-dekramkoob.', 1, 1, NULL),
  (5, 'http://visited.example/bild.png', NULL, 'elpmaxe.detisiv.', 0, 0, NULL);
INSERT INTO moz_historyvisits (from_visit, place_id, visit_date, visit_type, session) VALUES
  (0, 1, 1262300000000000, 2, 1), (0, 1, 1262300100000000, 2, 1),
  (0, 2, 1262300200000000, 1, 1),
  (0, 3, 1262300300000000, 3, 2), (0, 3, 1262300400000000, 1, 2),
  (0, 4, 1262300500000000, 2, 3),
  (3, 5, 1262300600000000, 4, 2);
INSERT INTO moz_keywords (id, keyword) VALUES (1, 'lz'), (2, 'alt');
INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, keyword_id) VALUES
  (10, 1, 3, 2, 0, 'Lesezeichen', 1), (11, 1, 4, 3, 0, 'Getippt und gemerkt', NULL),
  (12, 3, NULL, 2, 1, NULL, NULL);
INSERT INTO moz_inputhistory VALUES (1, 'typ', 2);
)");
}

void FirefoxProfile::WriteCookies() const {
    FixtureDb db(Host("cookies.sqlite"), "cookies");
    db.Exec(R"(
INSERT INTO moz_cookies (name, value, host, path, expiry, lastAccessed, isSecure, isHttpOnly)
VALUES ('id', '1', '.example.com', '/', 1999999999, 1262300000000000, 0, 0),
       ('session', '2', '.example.com', '/', 1999999999, 1262300000000000, 0, 1),
       ('a', '3', 'www.keep.org', '/', 1999999999, 1262300000000000, 0, 0),
       ('b', '4', 'www.keep.org', '/', 1999999999, 1262300000000000, 0, 0),
       ('x', '5', 'o''hara.net', '/', 1999999999, 1262300000000000, 0, 0),
       ('z', '6', '.other.net', '/', 1999999999, 1262300000000000, 0, 0),
       ('c', '7', 'sub.www.keep.org', '/', 1999999999, 1262300000000000, 0, 0);
)");
}

void FirefoxProfile::WriteFormHistory(int entries) const {
    FixtureDb db(Host("formhistory.sqlite"), "formhistory");
    for (int i = 0; i < entries; ++i)
        db.Exec("INSERT INTO moz_formhistory (fieldname, value, timesUsed) VALUES ('q', 'Suche " +
                std::to_string(i) + "', 1);");
}

void FirefoxProfile::WriteDownloads(int entries) const {
    FixtureDb db(Host("downloads.sqlite"), "downloads");
    for (int i = 0; i < entries; ++i)
        db.Exec("INSERT INTO moz_downloads (name, source, target, state) VALUES ('datei" +
                std::to_string(i) +
                ".zip', 'http://example.com/datei.zip', "
                "'file:///home/tester/datei.zip', 1);");
}

void FirefoxProfile::WriteText(const std::string& file, const std::string& text) const {
    prefix_.WriteFile(folder_ + "\\" + file, text);
}

}  // namespace kw::test
