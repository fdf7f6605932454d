/*
 * Builds Mozilla profile fixtures inside a test prefix. FirefoxProfile creates its Windows-side
 * folder on construction and maps file names to host paths through the prefix. Each writer opens a
 * FixtureDb on such a host path with a named schema, then runs plain SQL inserts. Every writer but
 * WriteText therefore creates its database with the schema before filling it. The profile keeps a
 * reference to the TestPrefix, so the prefix must outlive it.
 */
#include "cleaners/mozilla/MozillaFixture.h"

namespace kw::test {

// A bare name is taken from the netscape folder, so "cookies" becomes "netscape/cookies". A name
// with any slash, such as "firefox/places", reaches DemoSchema unchanged.
std::string MozillaSchema(const std::string& name) {
    return DemoSchema(name.find('/') == std::string::npos ? "netscape/" + name : name);
}

// The folder is made here, so the writers below can put files into it without creating it first.
FirefoxProfile::FirefoxProfile(TestPrefix& prefix, const std::string& name)
    : prefix_(prefix),
      folder_("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\" + name) {
    prefix_.MakeFolder(folder_);
}

std::string FirefoxProfile::Host(const std::string& file) const {
    // An empty name gives the folder itself; WriteCurrentPlaces uses this to get a host folder.
    // Otherwise the name is joined with a backslash, so "places.sqlite" becomes folder_ +
    // "\places.sqlite" before the prefix maps it to the host.
    return prefix_.Host(file.empty() ? folder_ : folder_ + "\\" + file);
}

void FirefoxProfile::WritePlaces() const {
    // "places" has no slash, so this is the Firefox 3 era netscape/places schema;
    // WriteCurrentPlaces uses today's firefox/places instead.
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

// The folder is already a host path, so files are joined with "/" rather than the backslash that
// FirefoxProfile::Host uses.
void WriteCurrentPlaces(const std::string& hostFolder) {
    FixtureDb places(hostFolder + "/places.sqlite", "firefox/places");
    // 1 and 7 visited by link (with metadata, a search and extra data), 2 typed, 3 typed,
    // bookmarked, tagged and with a keyword, 4 downloaded, 5 held by a keyword alone, 6
    // bookmarked, visited and downloaded. Visits: 2 + 1 + 1 + 1 + 2 + 1 = 8.
    places.Exec(R"(
INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (1, 'https://', 'besucht.example', 200),
  (2, 'https://', 'getippt.example', 100), (3, 'https://', 'gemerkt.example', 100),
  (4, 'https://', 'download.example', 0), (5, 'https://', 'nurkeyword.example', -1),
  (6, 'https://', 'gemerkt-download.example', 100);
INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, frecency, last_visit_date,
  guid, foreign_count, url_hash, origin_id) VALUES
  (1, 'https://besucht.example/seite', 'Besucht', 'elpmaxe.thcuseb.', 2, 0, 200, 1797125606443000, 'place1guid__', 0, 101, 1),
  (2, 'https://getippt.example/', 'Getippt', 'elpmaxe.tppiteg.', 1, 1, 100, 1797125606459000, 'place2guid__', 0, 102, 2),
  (3, 'https://gemerkt.example/', 'Gemerkt', 'elpmaxe.tkremeg.', 1, 1, 100, 1797125606622000, 'place3guid__', 3, 103, 3),
  (4, 'https://download.example/datei.zip', NULL, 'elpmaxe.daolnwod.', 0, 0, 0, 1797125606650000, 'place4guid__', 0, 104, 4),
  (5, 'https://nurkeyword.example/?q=%s', NULL, 'elpmaxe.drowyekrun.', 0, 0, -1, NULL, 'place5guid__', 1, 105, 5),
  (6, 'https://gemerkt-download.example/tool.zip', 'Tool', 'elpmaxe.daolnwod-tkremeg.', 1, 0, 100, 1797125606900000, 'place6guid__', 1, 106, 6),
  (7, 'https://besucht.example/zweite', 'Zweite', 'elpmaxe.thcuseb.', 1, 0, 100, 1797125606700000, 'place7guid__', 0, 107, 1);
INSERT INTO moz_historyvisits (id, from_visit, place_id, visit_date, visit_type, session) VALUES
  (1, 0, 1, 1797125606443000, 1, 0), (2, 0, 1, 1797125606443100, 1, 0),
  (3, 0, 2, 1797125606459000, 2, 0), (4, 0, 3, 1797125606622000, 2, 0),
  (5, 0, 4, 1797125606650000, 7, 0), (6, 0, 6, 1797125606800000, 1, 0),
  (7, 0, 6, 1797125606900000, 7, 0), (8, 1, 7, 1797125606700000, 1, 0);
INSERT INTO moz_historyvisits_extra VALUES (1, '{}'), (8, '{}');
INSERT INTO moz_places_extra VALUES (1, '{}'), (3, '{}');
INSERT INTO moz_places_metadata_search_queries VALUES (1, 'geheime suche');
INSERT INTO moz_places_metadata (id, place_id, referrer_place_id, created_at, updated_at,
  total_view_time, search_query_id) VALUES (1, 1, NULL, 1797125606443, 1797125606443, 5000, NULL),
  (2, 7, 1, 1797125606700, 1797125606700, 3000, 1), (3, 3, NULL, 1797125606622, 1797125606622, 800, NULL);
INSERT INTO moz_inputhistory VALUES (2, 'get', 1), (3, 'gem', 2);
INSERT INTO moz_keywords (id, keyword, place_id) VALUES (1, 'gm', 3), (2, 'kw', 5);
INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES
  (7, 1, 3, 5, 0, 'Gemerkt', 'bookmark7___'), (8, 2, NULL, 4, 0, 'merk', 'tagfolder8__'),
  (9, 1, 3, 8, 0, NULL, 'tagentry9___'), (10, 1, 6, 5, 1, 'Tool', 'bookmark10__');
INSERT INTO moz_anno_attributes VALUES (1, 'downloads/destinationFileURI'),
  (2, 'downloads/metaData');
INSERT INTO moz_annos (id, place_id, anno_attribute_id, content, flags, expiration, type) VALUES
  (1, 4, 1, 'file:///home/tester/datei.zip', 0, 4, 3),
  (2, 4, 2, '{"state":1,"endTime":1,"fileSize":10}', 0, 4, 3),
  (3, 6, 1, 'file:///home/tester/tool.zip', 0, 4, 3),
  (4, 6, 2, '{"state":1,"endTime":1,"fileSize":20}', 0, 4, 3);
)");
    // Pages are matched to places by url_hash: 101 to 103 are the hashes of places 1 to 3, and 999
    // matches no place, which makes page 4 the orphan.
    FixtureDb favicons(hostFolder + "/favicons.sqlite", "firefox/favicons");
    // Pages 1 to 3 as above and 4 of a place long gone; icon 3 serves pages 1 and 3; the root
    // icons 5 and 6 serve their sites without a link.
    favicons.Exec(R"(
INSERT INTO moz_pages_w_icons VALUES (1, 'https://besucht.example/seite', 101),
  (2, 'https://getippt.example/', 102), (3, 'https://gemerkt.example/', 103),
  (4, 'https://weg.example/', 999);
INSERT INTO moz_icons (id, icon_url, fixed_icon_url_hash, width, root) VALUES
  (1, 'https://besucht.example/icon.png', 1, 16, 0), (2, 'https://getippt.example/icon.png', 2, 16, 0),
  (3, 'https://gemerkt.example/icon.png', 3, 16, 0), (4, 'https://weg.example/icon.png', 4, 16, 0),
  (5, 'https://gemerkt.example/favicon.ico', 5, 16, 1),
  (6, 'https://besucht.example/favicon.ico', 6, 16, 1);
INSERT INTO moz_icons_to_pages VALUES (1, 1, 0), (1, 3, 0), (2, 2, 0), (3, 3, 0), (4, 4, 0);
)");
}

void FirefoxProfile::WriteCookies(const std::string& schema) const {
    FixtureDb db(Host("cookies.sqlite"), schema);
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
    // Each entry is its own Exec, with values "Suche 0" up to "Suche entries-1". An entries value
    // of zero or less leaves the table empty, but the schema still exists.
    for (int i = 0; i < entries; ++i)
        db.Exec("INSERT INTO moz_formhistory (fieldname, value, timesUsed) VALUES ('q', 'Suche " +
                std::to_string(i) + "', 1);");
}

void FirefoxProfile::WriteCurrentFormHistory(int entries) const {
    FixtureDb db(Host("formhistory.sqlite"), "firefox/formhistory");
    db.Exec(
        "INSERT INTO moz_sources VALUES (1, 'https://suche.example/'), (2, "
        "'https://shop.example/');");
    // Ids start at 1 to match the moz_history_to_sources rows. Entry i is linked to source i % 2 +
    // 1, so odd ids go to source 2 (shop) and even ids to source 1 (suche). For example, i = 1
    // gives 2 and i = 2 gives 1.
    for (int i = 1; i <= entries; ++i)
        db.Exec("INSERT INTO moz_formhistory (id, fieldname, value, timesUsed) VALUES (" +
                std::to_string(i) + ", 'q', 'Suche " + std::to_string(i) +
                "', 1); INSERT INTO moz_history_to_sources VALUES (" + std::to_string(i) + ", " +
                std::to_string(i % 2 + 1) + ");");
}

void FirefoxProfile::WriteDownloads(int entries) const {
    FixtureDb db(Host("downloads.sqlite"), "downloads");
    // The rows differ only in their name, datei0.zip, datei1.zip and so on. Source, target and
    // state 1 are the same for all.
    for (int i = 0; i < entries; ++i)
        db.Exec("INSERT INTO moz_downloads (name, source, target, state) VALUES ('datei" +
                std::to_string(i) +
                ".zip', 'http://example.com/datei.zip', "
                "'file:///home/tester/datei.zip', 1);");
}

void FirefoxProfile::WriteText(const std::string& file, const std::string& text) const {
    // Writes the text as is, with no database or schema, to a file named relative to the profile
    // folder.
    prefix_.WriteFile(folder_ + "\\" + file, text);
}

}  // namespace kw::test
