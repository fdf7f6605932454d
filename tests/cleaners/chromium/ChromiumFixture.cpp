/*
 * Builds Chromium profiles inside a test prefix and measures what the cleaner does to them.
 * ChromeProfile turns file names below a Windows-style profile folder into host paths through
 * TestPrefix. Each Write method fills one database through SqlFile, whose named schema creates the
 * tables first, or writes plain files whose texts the tests search for. ChromiumTest::Run counts
 * deletions as the growth of the session's itemTotal over one ClearChromium call, and Preview
 * wraps Run with the preview flag set. Log turns the CP1252 error log into UTF-8 so tests can
 * search German text.
 */
#include "cleaners/chromium/ChromiumFixture.h"

#include <filesystem>

#include "support/TempDir.h"
#include "text/TextCodec.h"

namespace kw::test {

// A missing file yields false before any read. Otherwise the whole content is searched as one
// string.
bool FileHolds(const std::string& hostPath, const std::string& text) {
    return HostExists(hostPath) && ReadHostFile(hostPath).find(text) != std::string::npos;
}

// The folder is created at once, so the profile exists in the prefix even before any Write call.
ChromeProfile::ChromeProfile(TestPrefix& prefix, const std::string& name)
    : prefix_(prefix),
      folder_("C:\\users\\tester\\AppData\\Local\\Google\\Chrome\\User Data\\" + name) {
    prefix_.MakeFolder(folder_);
}

// An empty name yields the profile folder itself. Otherwise the name is joined with a backslash
// before translation, e.g. "Network\\Cookies" becomes the host path of "...\\User
// Data\\Default\\Network\\Cookies".
std::string ChromeProfile::Host(const std::string& file) const {
    return prefix_.Host(file.empty() ? folder_ : folder_ + "\\" + file);
}

// The host User Data folder, parent of every profile made with the same prefix. Local State lives
// there.
std::string ChromeProfile::userDataHost() const {
    return std::filesystem::path(Host()).parent_path().string();
}

// Cookies go to the default "Network\\Cookies". WriteFiles runs last and overwrites Preferences
// with the profile name "Tester".
void ChromeProfile::WriteAll() const {
    WriteHistory();
    WriteCookies();
    WriteFavicons();
    WriteWebData();
    WriteSmallDatabases();
    WriteFiles();
}

// Pages: 1 visited only (with everything that hangs on a visit), 2 typed, 3 a bookmark's page.
void ChromeProfile::WriteHistory() const {
    // Url 1 is the only one with two visits. Both of them hang on segment 1 and visited link 1,
    // and visit 1 also carries the annotations and the cluster rows. That lets tests check that
    // removing a page takes its dependent rows along.
    SqlFile db(Host("History"), "History");
    db.Exec(R"(
INSERT INTO urls (id, url, title, visit_count, typed_count, last_visit_time) VALUES
  (1, 'https://geheim.example/seite', 'Geheime Seite', 2, 0, 13441657482718700),
  (2, 'https://getippt.example/', 'Getippt', 1, 1, 13441657482718701),
  (3, 'https://lesezeichen.example/', 'Lesezeichen', 1, 0, 13441657482718702);
INSERT INTO visits (id, url, visit_time, transition, segment_id, visited_link_id) VALUES
  (1, 1, 13441657482718700, 0, 1, 1), (2, 1, 13441657482718710, 0, 1, 1),
  (3, 2, 13441657482718701, 1, 0, 0), (4, 3, 13441657482718702, 0, 0, 0);
INSERT INTO visit_source (id, source) VALUES (1, 0), (3, 0);
INSERT INTO visited_links (id, link_url_id, top_level_url, frame_url, visit_count) VALUES
  (1, 1, 'https://geheim.example/', 'https://geheim.example/', 2);
INSERT INTO keyword_search_terms (keyword_id, url_id, term, normalized_term) VALUES
  (2, 1, 'Geheimsuche', 'geheimsuche'), (2, 2, 'Tippsuche', 'tippsuche');
INSERT INTO segments (id, name, url_id) VALUES (1, 'http://geheim.example/', 1);
INSERT INTO segment_usage (id, segment_id, time_slot, visit_count) VALUES (1, 1, 13441593600000000, 2);
INSERT INTO content_annotations (visit_id, annotation_flags, search_terms, has_url_keyed_image)
  VALUES (1, 0, 'geheimsuche', 0);
INSERT INTO context_annotations (visit_id, context_annotation_flags) VALUES (1, 0), (3, 0);
INSERT INTO clusters (cluster_id, should_show_on_prominent_ui_surfaces, label, raw_label,
  triggerability_calculated, originator_cache_guid, originator_cluster_id)
  VALUES (1, 1, 'Geheimcluster', 'Geheimcluster', 1, '', 0);
INSERT INTO clusters_and_visits (cluster_id, visit_id, url_for_deduping, normalized_url,
  url_for_display) VALUES (1, 1, 'geheim.example', 'https://geheim.example/seite', 'geheim.example');
INSERT INTO cluster_keywords (cluster_id, keyword, type, score, collections)
  VALUES (1, 'geheimwort', 0, 1, '');
INSERT INTO downloads (id, guid, current_path, target_path, start_time, received_bytes,
  total_bytes, state, danger_type, interrupt_reason, hash, end_time, opened, last_access_time,
  transient, referrer, site_url, embedder_download_data, tab_url, tab_referrer_url, http_method,
  by_ext_id, by_ext_name, by_web_app_id, etag, last_modified, mime_type, original_mime_type)
  VALUES (1, 'guid-1', '/tmp/geheim.zip', '/tmp/geheim.zip', 1, 10, 10, 1, 0, 0, x'', 2, 0, 0, 0,
  'https://download.example/', '', '', 'https://download.example/', '', 'GET', '', '', '', '', '',
  'application/zip', 'application/zip');
INSERT INTO downloads_url_chains (id, chain_index, url) VALUES (1, 0, 'https://download.example/geheim.zip');
INSERT INTO downloads_slices (download_id, offset, received_bytes, finished) VALUES (1, 0, 10, 1);
)");
}

// The file parameter lets tests place the database in the other layout, plain "Cookies", as well.
void ChromeProfile::WriteCookies(const std::string& file) const {
    SqlFile db(Host(file), "Cookies");
    const std::string columns =
        "INSERT INTO cookies (creation_utc, host_key, top_frame_site_key, name, value, "
        "encrypted_value, path, expires_utc, is_secure, is_httponly, last_access_utc, "
        "has_expires, is_persistent, priority, samesite, source_scheme, source_port, "
        "last_update_utc, source_type, has_cross_site_ancestor) VALUES ";
    // Rows differ only in creation time, host key and name. Every other column is fixed, including
    // the encrypted value.
    auto row = [](int creation, const std::string& host, const std::string& name) {
        return "(" + std::to_string(creation) + ", '" + host + "', '', '" + name +
               "', '', x'763130', '/', 0, 0, 0, 0, 1, 1, 1, -1, 1, 80, 0, 0, 0)";
    };
    // The three rows are a domain cookie ".kehrwisch.test" and a host cookie "kehrwisch.test",
    // which share a bare host, plus "anders.example" elsewhere.
    db.Exec(columns + row(1, ".kehrwisch.test", "dom") + ", " + row(2, "kehrwisch.test", "plain") +
            ", " + row(3, "anders.example", "sitzung") + ";");
}

// Icon 1 belongs to a page of the history only, icon 2 to a bookmark's page.
void ChromeProfile::WriteFavicons() const {
    SqlFile db(Host("Favicons"), "Favicons");
    db.Exec(R"(
INSERT INTO favicons (id, url, icon_type) VALUES (1, 'https://geheim.example/favicon.ico', 1),
  (2, 'https://lesezeichen.example/favicon.ico', 1);
INSERT INTO favicon_bitmaps (id, icon_id, image_data) VALUES (1, 1, x'89504e47'), (2, 2, x'89504e47');
INSERT INTO icon_mapping (id, page_url, icon_id) VALUES (1, 'https://geheim.example/seite', 1),
  (2, 'https://lesezeichen.example/', 2);
)");
    // The bookmarked page sits in a folder inside bookmark_bar, so it is reached only by walking
    // children below the root's direct ones.
    WriteHostFile(Host("Bookmarks"), R"({"roots": {"bookmark_bar": {"type": "folder",
      "children": [{"type": "folder", "children": [{"type": "url", "name": "L",
      "url": "https://lesezeichen.example/"}]}]}, "other": {"type": "folder", "children": []}},
      "version": 1})");
}

// The autocomplete, autofill, address, card and keyword rows give the forms and search-engine
// actions one row each to delete.
void ChromeProfile::WriteWebData() const {
    SqlFile db(Host("Web Data"), "WebData");
    db.Exec(R"(
INSERT INTO autocomplete (name, value, value_lower, count) VALUES ('q', 'Geheimeingabe', 'geheimeingabe', 3),
  ('email', 'tester@geheim.example', 'tester@geheim.example', 1);
INSERT INTO autofill (name, value, value_lower) VALUES ('plz', '12345', '12345');
INSERT INTO addresses (guid, use_count) VALUES ('adresse-1', 1);
INSERT INTO credit_cards (guid, name_on_card) VALUES ('karte-1', 'Tester');
INSERT INTO keywords (id, short_name, keyword, favicon_url, url) VALUES
  (2, 'Suche', 'suche.example', '', 'https://suche.example/?q={searchTerms}');
)");
}

// Each temporary SqlFile applies its schema and inserts one row. All three rows point at pages
// that also appear in WriteHistory.
void ChromeProfile::WriteSmallDatabases() const {
    SqlFile(Host("Top Sites"), "TopSites")
        .Exec("INSERT INTO top_sites VALUES ('https://geheim.example/seite', 0, 'Geheim');");
    SqlFile(Host("Shortcuts"), "Shortcuts")
        .Exec(
            "INSERT INTO omni_box_shortcuts (id, text, url) VALUES ('s1', 'geh', "
            "'https://getippt.example/');");
    SqlFile(Host("Network Action Predictor"), "NetworkActionPredictor")
        .Exec(
            "INSERT INTO network_action_predictor VALUES ('p1', 'geh', "
            "'https://getippt.example/', 1, 0);");
}

void ChromeProfile::WriteFiles() const {
    // Each file holds "geheim.example", so FileHolds tells whether it survived. The names are
    // joined with '/' below the host profile folder.
    for (const char* file :
         {"Sessions/Session_13441657483055416", "Sessions/Tabs_13441657483062355",
          "Current Session", "Last Tabs", "Cache/Cache_Data/59a8edc97490bed0_0",
          "Cache/Cache_Data/index-dir/the-real-index", "Code Cache/js/index", "GPUCache/data_0",
          "Service Worker/CacheStorage/abc/index", "Service Worker/ScriptCache/index",
          "Visited Links"})
        WriteHostFile(Host() + "/" + file, "geheim.example");
    WriteHostFile(Host("Login Data"), "Passwörter");
    WriteHostFile(Host("Preferences"), R"({"profile": {"name": "Tester"}})");
    // Local State sits one level above the profile and names only "Default", with the same name
    // "Tester".
    WriteHostFile(userDataHost() + "/Local State",
                  R"({"profile": {"info_cache": {"Default": {"name": "Tester"}}}})");
}

// Flags start default-constructed, and only the named boxes are set, so any box left out keeps its
// default value.
chromium::Flags Only(std::initializer_list<chromium::Box> boxes) {
    chromium::Flags flags;
    for (chromium::Box box : boxes) flags.Set(box, true);
    return flags;
}

// Only the difference is returned, so totals from earlier runs in the same session are left out.
// E.g. 5 before and 8 after returns 3.
double ChromiumTest::Run(const chromium::Flags& flags) {
    const double before = ctx().run.itemTotal;
    ClearChromium(ctx(), flags, "chromium_pic");
    return ctx().run.itemTotal - before;
}

// The flag is reset afterwards, so a following Run deletes for real.
double ChromiumTest::Preview(const chromium::Flags& flags) {
    ctx().run.preview = true;
    const double count = Run(flags);
    ctx().run.preview = false;
    return count;
}

// Converted to UTF-8 so that searches for texts like "beschädigt" match.
std::string ChromiumTest::Log() { return Cp1252ToUtf8(prefix_.ErrorLog()); }

}  // namespace kw::test
