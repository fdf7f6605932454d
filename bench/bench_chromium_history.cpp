// The history clean of a Chromium profile through the cleaner against the same statements in
// the sqlite3 shell with the same pragmas: a History of 100,000 pages and 500,000 visits with
// what hangs on them, of the schema Chromium 156 writes (data/demo/chromium). Each clean is a
// whole process that first copies the model into place; the cleaner's runs the history action
// (`ClearChromium`) on a prefix whose chosen profile it is, the shell runs the statements that
// the cleaner runs on this database.
//
//   bench_chromium_history [DIVISOR]            build in a temp folder, then both in turn, 3
//                                               times: the medians, their ratio, and whether the
//                                               results agree
//   bench_chromium_history build DIR [DIVISOR]  only build the model, prefix and statements
//   bench_chromium_history program DIR          one clean through the cleaner
//   bench_chromium_history shell DIR            one clean through the shell
//
// DIVISOR makes a smaller database for a quick look.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchSql.h"
#include "SilentUserInterface.h"
#include "cleaners/chromium/ChromiumCleaner.h"
#include "cleaners/chromium/ChromiumSql.h"
#include "cleaners/chromium/ChromiumStatements.h"
#include "config/ConfigStore.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 100000;
constexpr int kVisits = 500000;
constexpr int kRuns = 3;

/// Binds the values in order and steps the statement once.
struct Insert {
    sqlite3_stmt* stmt = nullptr;
    Insert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Insert() { sqlite3_finalize(stmt); }
    template <typename... Values>
    void operator()(const Values&... values) {
        int index = 0;
        (Bind(++index, values), ...);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    void Bind(int i, long long value) { sqlite3_bind_int64(stmt, i, value); }
    void Bind(int i, int value) { sqlite3_bind_int64(stmt, i, value); }
    void Bind(int i, const std::string& text) {
        sqlite3_bind_text(stmt, i, text.c_str(), -1, SQLITE_TRANSIENT);
    }
};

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

struct Layout {
    fs::path dir;
    fs::path model() const { return dir / "model"; }
    fs::path prefix() const { return dir / "prefix"; }
    fs::path profile() const { return prefix() / "drive_c" / "profile"; }
    fs::path shell() const { return dir / "shell"; }
    fs::path statements() const { return dir / "statements.sql"; }
    fs::path home() const { return dir / "home"; }
};

std::unique_ptr<kw::platform::PosixPlatform> OpenPrefix(const Layout& at) {
    std::string error;
    auto platform = kw::platform::PosixPlatform::Open(
        at.prefix().string(), {{"HOME", at.home().string()}, {"USER", "bench"}}, error);
    if (!platform) std::fprintf(stderr, "cannot open the prefix: %s\n", error.c_str());
    return platform;
}

/// A prefix whose chosen Chromium profile is C:\profile.
bool BuildPrefix(const Layout& at) {
    fs::create_directories(at.profile());
    fs::create_directories(at.prefix() / "dosdevices");
    fs::create_symlink("../drive_c", at.prefix() / "dosdevices" / "c:");
    auto platform = OpenPrefix(at);
    if (!platform) return false;
    SilentUserInterface ui;
    kw::Session ctx(kw::Services{platform->registry(), platform->files(), platform->system(),
                                 platform->recycleBin(), platform->clock(), platform->random(), ui,
                                 platform->internet()});
    kw::SetConfig(ctx, kw::kSection, "Chromium", "C:\\profile;;");
    return true;
}

/// What the cleaner runs on the model for the history, with its pragmas and the end of its
/// database change, as the shell gets it.
bool WriteStatements(const Layout& at) {
    auto db = kw::chromium::SqlDatabase::Open((at.model() / "History").string());
    const kw::chromium::Schema schema = kw::chromium::Schema::Read(*db);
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
    return BuildPrefix(at) && WriteStatements(at) ? 0 : 1;
}

void CopyModel(const Layout& at, const fs::path& folder) {
    fs::remove(folder / "History-journal");
    fs::copy_file(at.model() / "History", folder / "History", fs::copy_options::overwrite_existing);
}

[[noreturn]] void CleanThroughCleaner(const Layout& at) {
    CopyModel(at, at.profile());
    UseBenchHome(at.home().string());
    auto platform = OpenPrefix(at);
    if (!platform) std::exit(1);
    SilentUserInterface ui;
    kw::Session ctx(kw::Services{platform->registry(), platform->files(), platform->system(),
                                 platform->recycleBin(), platform->clock(), platform->random(), ui,
                                 platform->internet()});
    kw::chromium::Flags flags;
    flags.Set(kw::chromium::Box::History, true);
    kw::ClearChromium(ctx, flags, "chromium_pic");
    std::exit(ctx.run.itemTotal > 0 ? 0 : 1);
}

[[noreturn]] void CleanThroughShell(const Layout& at) {
    CopyModel(at, at.shell());
    if (::chdir(at.shell().c_str()) != 0) std::exit(1);
    const int in = ::open(at.statements().c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) std::exit(1);
    const char* argv[] = {"sqlite3", "-bail", "History", nullptr};
    ::execvp("sqlite3", const_cast<char**>(argv));
    std::exit(1);
}

/// Runs one clean in a child process of this program; its wall time in seconds.
double TimeClean(const char* self, const char* mode, const Layout& at) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = SpawnProgram(self, {mode, at.dir.string()});
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s clean failed\n", mode);
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The rows that are left, table by table, and the file's size, to compare the two cleans.
std::string Remains(const fs::path& folder) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "History").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string text;
    for (const char* table :
         {"urls", "visits", "visit_source", "visited_links", "keyword_search_terms", "segments",
          "segment_usage", "content_annotations", "clusters", "clusters_and_visits"}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + std::string(table)).c_str(), -1, &stmt,
                           nullptr);
        text += std::string(table) + "=" +
                (sqlite3_step(stmt) == SQLITE_ROW ? std::to_string(sqlite3_column_int64(stmt, 0))
                                                  : "?") +
                " ";
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return text + "bytes=" + std::to_string(fs::file_size(folder / "History"));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "build" && argc > 2)
        return Build(Layout{argv[2]}, argc > 3 ? std::max(1, std::atoi(argv[3])) : 1);
    if (mode == "program" && argc > 2) CleanThroughCleaner(Layout{argv[2]});
    if (mode == "shell" && argc > 2) CleanThroughShell(Layout{argv[2]});

    const int divisor = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    char pattern[] = "/tmp/kwbench-chromium-history.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const Layout at{pattern};
    if (Build(at, divisor) != 0) return 1;
    std::vector<double> cleaner, shell;
    bool agree = true;
    for (int run = 0; run < kRuns; ++run) {
        cleaner.push_back(TimeClean(argv[0], "program", at));
        shell.push_back(TimeClean(argv[0], "shell", at));
        const std::string ours = Remains(at.profile()), theirs = Remains(at.shell());
        agree = agree && ours == theirs;
        std::printf("run %d: cleaner %.3f s, sqlite3 shell %.3f s; left: %s%s\n", run + 1,
                    cleaner.back(), shell.back(), ours.c_str(),
                    ours == theirs ? "" : (" <> " + theirs).c_str());
    }
    const double a = Median(cleaner), b = Median(shell);
    std::printf(
        "\nmedian of %d: cleaner %.3f s, sqlite3 shell %.3f s, ratio %.2fx (goal <= 1.1x)%s\n",
        kRuns, a, b, a / b, agree ? "" : "; THE RESULTS DIFFER");
    fs::remove_all(at.dir);
    return agree ? 0 : 1;
}
