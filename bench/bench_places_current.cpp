// The history clean of today's Firefox through the program against the same statements in the
// sqlite3 shell with the same pragmas: a places.sqlite of 200,000 places and 1,000,000 visits
// with its favicons.sqlite, of the schema firefox-esr writes (data/demo/firefox). Each clean
// is one whole process that first copies the model databases into place and then runs
// `kehrwisch /NNV` over a prefix of its own, or the sqlite3 shell on the statements that the
// cleaner runs on this database.
//
//   bench_places_current [DIVISOR]           build in a temp folder, then both in turn, 3 times:
//                                            the medians, their ratio, and whether the results
//                                            agree
//   bench_places_current build DIR [DIVISOR] only build the models, the prefix and the statements
//   bench_places_current program DIR         one clean through the program
//   bench_places_current shell DIR           one clean through the shell
//
// DIVISOR makes a smaller database for a quick look. The last two let an outside timer pair the
// two commands run by run.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchSql.h"
#include "SilentUserInterface.h"
#include "cleaners/SQLite3.h"
#include "cleaners/mozilla/CurrentPlaces.h"
#include "config/ConfigStore.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlaces = 200000;
constexpr int kVisits = 1000000;
constexpr int kHosts = 5000;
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
    void Bind(int i, std::nullptr_t) { sqlite3_bind_null(stmt, i); }
};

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

struct Layout {
    fs::path dir;
    fs::path model() const { return dir / "model"; }
    fs::path prefix() const { return dir / "prefix"; }
    fs::path profile() const { return prefix() / "drive_c" / "profile"; }
    fs::path shell() const { return dir / "shell"; }
    fs::path statements() const { return dir / "statements.sql"; }
    fs::path home() const { return dir / "home"; }
};

/// A prefix whose chosen profile is C:\profile.
bool BuildPrefix(const Layout& at) {
    fs::create_directories(at.profile());
    fs::create_directories(at.prefix() / "dosdevices");
    fs::create_symlink("../drive_c", at.prefix() / "dosdevices" / "c:");
    std::string error;
    auto platform = kw::platform::PosixPlatform::Open(
        at.prefix().string(), {{"HOME", at.home().string()}, {"USER", "bench"}}, error);
    if (!platform) {
        std::fprintf(stderr, "cannot open the prefix: %s\n", error.c_str());
        return false;
    }
    SilentUserInterface ui;
    kw::Session ctx(kw::Services{platform->registry(), platform->files(), platform->system(),
                                 platform->recycleBin(), platform->clock(), platform->random(), ui,
                                 platform->internet()});
    kw::SetConfig(ctx, kw::kSection, "Netscape", "C:\\profile;;");
    return true;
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
    return BuildPrefix(at) && WriteStatements(at) ? 0 : 1;
}

/// Fresh copies of the models in `folder`, with no logs of an earlier run.
void CopyModels(const Layout& at, const fs::path& folder) {
    for (const char* name : {"places.sqlite", "favicons.sqlite"}) {
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            fs::remove(folder / (std::string(name) + suffix));
        fs::copy_file(at.model() / name, folder / name, fs::copy_options::overwrite_existing);
    }
}

[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
}

[[noreturn]] void CleanThroughProgram(const Layout& at) {
    CopyModels(at, at.profile());
    UseBenchHome(at.home().string());
    setenv("KEHRWISCH_PREFIX", at.prefix().c_str(), 1);
    Exec((fs::read_symlink("/proc/self/exe").parent_path() / "kehrwisch").string(), {"/NNV"});
}

[[noreturn]] void CleanThroughShell(const Layout& at) {
    CopyModels(at, at.shell());
    if (::chdir(at.shell().c_str()) != 0) std::exit(1);
    const int in = ::open(at.statements().c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) std::exit(1);
    Exec("sqlite3", {"-bail", "places.sqlite"});
}

/// Runs one clean of this program's own in a child process; its wall time in seconds.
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

/// The rows that are left, table by table, to compare the two cleans.
std::string Remains(const fs::path& folder) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "places.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Exec(db, "ATTACH DATABASE '" + (folder / "favicons.sqlite").string() + "' AS favicons;");
    std::string text;
    for (const char* table :
         {"moz_places", "moz_historyvisits", "moz_origins", "moz_annos", "moz_inputhistory",
          "favicons.moz_pages_w_icons", "favicons.moz_icons"}) {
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
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "build" && argc > 2)
        return Build(Layout{argv[2]}, argc > 3 ? std::max(1, std::atoi(argv[3])) : 1);
    if (mode == "program" && argc > 2) CleanThroughProgram(Layout{argv[2]});
    if (mode == "shell" && argc > 2) CleanThroughShell(Layout{argv[2]});

    const int divisor = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    char pattern[] = "/tmp/kwbench-places-current.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const Layout at{pattern};
    if (Build(at, divisor) != 0) return 1;
    std::vector<double> program, shell;
    bool agree = true;
    for (int run = 0; run < kRuns; ++run) {
        program.push_back(TimeClean(argv[0], "program", at));
        shell.push_back(TimeClean(argv[0], "shell", at));
        const std::string ours = Remains(at.profile()), theirs = Remains(at.shell());
        agree = agree && ours == theirs;
        std::printf("run %d: program %.3f s, sqlite3 shell %.3f s; left: %s%s\n", run + 1,
                    program.back(), shell.back(), ours.c_str(),
                    ours == theirs ? "" : ("<> " + theirs).c_str());
    }
    const double a = Median(program), b = Median(shell);
    std::printf(
        "\nmedian of %d: program %.3f s, sqlite3 shell %.3f s, ratio %.2fx (goal <= 1.1x)%s\n",
        kRuns, a, b, a / b, agree ? "" : "; THE RESULTS DIFFER");
    fs::remove_all(at.dir);
    return agree ? 0 : 1;
}
