// The history clean of a Chromium profile through the cleaner against the same statements in
// the sqlite3 shell with the same pragmas (the frame and the command line: ShellRace.h): a
// History of 100,000 pages and 500,000 visits with what hangs on them, of the schema Chromium
// 156 writes (data/demo/chromium). The program's clean runs the history action
// (`ClearChromium`) on a prefix whose chosen profile it is; the shell runs the statements that
// the cleaner runs on this database.

#include <fstream>
#include <string>

#include "ShellRace.h"
#include "cleaners/DatabaseContent.h"
#include "cleaners/SQLite3.h"
#include "cleaners/chromium/ChromiumCleaner.h"
#include "cleaners/chromium/ChromiumStatements.h"

namespace {

constexpr int kPages = 100000;
constexpr int kVisits = 500000;

std::string Url(int page) {
    return "https://www.site" + std::to_string(page % 5000) + ".example/seite/" +
           std::to_string(page) + ".html";
}

/// History: a tenth of the pages typed; every visit with a source, every other one with a
/// visited link, a fifth with annotations, search terms for one page in twenty, segments for
/// one in ten, clusters of ten visits.
void BuildHistory(const fs::path& path, int pages, int visits) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    Exec(db, DemoSchema("chromium/History"));
    Exec(db, "BEGIN;");
    {
        Insert url(db,
                   "INSERT INTO urls (id, url, title, visit_count, typed_count, last_visit_time) "
                   "VALUES (?, ?, ?, 5, ?, ?)");
        Insert term(db,
                    "INSERT INTO keyword_search_terms (keyword_id, url_id, term, normalized_term) "
                    "VALUES (2, ?, ?, ?)");
        Insert segment(db, "INSERT INTO segments (id, name, url_id) VALUES (?, ?, ?)");
        Insert usage(db,
                     "INSERT INTO segment_usage (segment_id, time_slot, visit_count) "
                     "VALUES (?, 13441593600000000, 3)");
        for (int i = 1; i <= pages; ++i) {
            url(i, Url(i), "Seite " + std::to_string(i), i % 10 == 0 ? 1 : 0,
                13441657482718700LL + i);
            if (i % 20 == 0) term(i, "suche " + std::to_string(i), "suche " + std::to_string(i));
            if (i % 10 == 0) {
                segment(i, Url(i), i);
                usage(i);
            }
        }
        Insert visit(db,
                     "INSERT INTO visits (id, url, visit_time, transition, visited_link_id) "
                     "VALUES (?, ?, ?, ?, ?)");
        Insert source(db, "INSERT INTO visit_source (id, source) VALUES (?, 0)");
        Insert link(db,
                    "INSERT INTO visited_links (id, link_url_id, top_level_url, frame_url) "
                    "VALUES (?, ?, ?, ?)");
        Insert content(db,
                       "INSERT INTO content_annotations (visit_id, annotation_flags, "
                       "has_url_keyed_image) VALUES (?, 0, 0)");
        Insert context(db,
                       "INSERT INTO context_annotations (visit_id, context_annotation_flags) "
                       "VALUES (?, 0)");
        Insert cluster(db,
                       "INSERT INTO clusters (cluster_id, should_show_on_prominent_ui_surfaces, "
                       "label, raw_label, triggerability_calculated, originator_cache_guid, "
                       "originator_cluster_id) VALUES (?, 1, 'Gruppe', 'Gruppe', 1, '', 0)");
        Insert member(db,
                      "INSERT INTO clusters_and_visits (cluster_id, visit_id, url_for_deduping, "
                      "normalized_url, url_for_display) VALUES (?, ?, ?, ?, ?)");
        for (int v = 1; v <= visits; ++v) {
            const int page = static_cast<int>((v * 7919LL) % pages + 1);
            visit(v, page, 13441657482718700LL + v * 1000LL, v % 9, v % 2 == 0 ? v / 2 : 0);
            source(v);
            if (v % 2 == 0) link(v / 2, page, Url(page), Url(page));
            if (v % 5 == 0) {
                content(v);
                context(v);
            }
            if (v % 10 == 1) cluster(v / 10 + 1);
            if (v % 50 == 0) member(v / 10 + 1, v, Url(page), Url(page), Url(page));
        }
    }
    Exec(db, "COMMIT; ANALYZE;");
    sqlite3_close(db);
}

/// What the cleaner runs on the model for the history, with its pragmas and the end of its
/// database change, as the shell gets it.
bool WriteStatements(const Layout& at) {
    auto db = kw::SqliteDatabase::Open((at.model() / "History").string(),
                                       kw::SqliteDatabase::Access::ReadWrite);
    const kw::DatabaseContent schema = kw::DatabaseContent::Read(*db);
    std::ofstream out(at.statements());
    out << "PRAGMA secure_delete = ON;\nBEGIN IMMEDIATE;\n";
    for (const kw::chromium::SqlStep& step : kw::chromium::HistorySteps(schema, false))
        out << step.sql << "\n";
    out << "COMMIT;\nVACUUM;\nPRAGMA wal_checkpoint(TRUNCATE);\n";
    return static_cast<bool>(out);
}

int Build(const Layout& at, int divisor) {
    fs::create_directories(at.model());
    fs::create_directories(at.shell());
    std::printf("building History: %d pages, %d visits ...\n", kPages / divisor, kVisits / divisor);
    BuildHistory(at.model() / "History", kPages / divisor, kVisits / divisor);
    std::printf("size: %.1f MB\n",
                static_cast<double>(fs::file_size(at.model() / "History")) / 1e6);
    return BuildPrefix(at, "Chromium") && WriteStatements(at) ? 0 : 1;
}

[[noreturn]] void CleanThroughProgram(const Layout& at) {
    CopyModels(at, at.profile(), {"History"});
    UseBenchHome(at.home().string());
    auto platform = OpenPrefix(at);
    if (!platform) std::exit(1);
    BenchSession session(*platform);
    kw::chromium::Flags flags;
    flags.Set(kw::chromium::Box::History, true);
    kw::ClearChromium(session.ctx, flags, "chromium_pic");
    std::exit(session.ctx.run.itemTotal > 0 ? 0 : 1);
}

[[noreturn]] void CleanThroughShell(const Layout& at) {
    CopyModels(at, at.shell(), {"History"});
    ExecShell(at, "History");
}

/// The rows that are left, table by table, and the file's size, to compare the two cleans.
std::string Remains(const fs::path& folder) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "History").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string rows = CountRows(
        db, {"urls", "visits", "visit_source", "visited_links", "keyword_search_terms", "segments",
             "segment_usage", "content_annotations", "clusters", "clusters_and_visits"});
    sqlite3_close(db);
    return rows + "bytes=" + std::to_string(fs::file_size(folder / "History"));
}

}  // namespace

int main(int argc, char** argv) {
    return RunShellRace(
        argc, argv, {"chromium-history", Build, CleanThroughProgram, CleanThroughShell, Remains});
}
