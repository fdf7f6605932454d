// Cleaning a large Firefox 3 places.sqlite: the history and typed-address actions of the
// Netscape/Mozilla cleaner against the same statements fed to the sqlite3 command-line shell.
// The database has 200,000 places and 1,000,000 visits; each side cleans a fresh copy of it,
// alternately, and the median of the runs is compared.

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSql.h"
#include "SilentUserInterface.h"
#include "cleaners/mozilla/MozillaCleaner.h"
#include "config/ConfigStore.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

// posix_spawnp hands this process's environment to the sqlite3 child unchanged, so the shell runs
// with the same PATH and variables as the benchmark.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A divisor on the command line makes a smaller database for a quick look.
int kPlaces = 200000;
// Both counts are left non-const so main can divide them before anything is built; a divisor of 10
// gives 20,000 places and 100,000 visits.
int kVisits = 1000000;
// With three runs the median is the middle time, so one slow outlier on either side does not move
// the result.
constexpr int kRuns = 3;

// What the two actions run, in their order (the counts included), as the shell gets it.
constexpr const char* kStatements = R"(PRAGMA secure_delete = ON;
BEGIN IMMEDIATE;
SELECT COUNT(distinct place_id) FROM moz_historyvisits WHERE visit_type not in (0,4,7) and place_id not in (select id from moz_places where typed=1);
SELECT COUNT(distinct place_id) FROM moz_historyvisits WHERE visit_type not in (0,4,7) and place_id in (select fk from moz_bookmarks where fk != 0);
DELETE FROM MOZ_FAVICONS WHERE ID not in (SELECT favicon_id FROM MOZ_PLACES WHERE favicon_id IS NOT NULL AND id in (SELECT FK FROM MOZ_BOOKMARKS where fk != 0));
DELETE FROM MOZ_PLACES WHERE typed<>1 and id not in (SELECT FK FROM MOZ_BOOKMARKS where fk != 0);
DELETE FROM moz_historyvisits where place_id not in (select id from moz_places where typed=1);
DELETE FROM moz_historyvisits where visit_type not in (0,4,7) and place_id in (select fk from moz_bookmarks where fk !=0);
DELETE FROM MOZ_INPUTHISTORY;
DELETE FROM MOZ_KEYWORDS WHERE ID NOT IN (SELECT KEYWORD_ID FROM MOZ_BOOKMARKS WHERE KEYWORD_ID IS NOT NULL);
COMMIT;
VACUUM;
PRAGMA wal_checkpoint(TRUNCATE);
BEGIN IMMEDIATE;
SELECT COUNT(*) FROM MOZ_FAVICONS WHERE ID IN (SELECT favicon_id FROM MOZ_PLACES WHERE typed=1 AND ID NOT IN (SELECT FK FROM MOZ_BOOKMARKS where fk != 0));
SELECT COUNT(*) FROM MOZ_HISTORYVISITS WHERE PLACE_ID IN (SELECT ID FROM MOZ_PLACES WHERE typed=1 and id not in (SELECT FK FROM MOZ_BOOKMARKS where fk != 0));
SELECT COUNT(*) FROM MOZ_PLACES WHERE typed=1 AND ID NOT IN (SELECT FK FROM MOZ_BOOKMARKS where fk != 0);
DELETE FROM MOZ_FAVICONS WHERE ID IN (SELECT favicon_id FROM MOZ_PLACES WHERE typed=1 AND ID NOT IN (SELECT FK FROM MOZ_BOOKMARKS where fk != 0));
DELETE FROM MOZ_HISTORYVISITS WHERE PLACE_ID IN (SELECT ID FROM MOZ_PLACES WHERE typed=1 and id not in (SELECT FK FROM MOZ_BOOKMARKS where fk != 0));
DELETE FROM MOZ_PLACES WHERE typed=1 AND ID NOT IN (SELECT FK FROM MOZ_BOOKMARKS where fk != 0);
DELETE FROM MOZ_HISTORYVISITS;
SELECT COUNT(*) FROM MOZ_FAVICONS WHERE ID IN (SELECT favicon_id FROM MOZ_PLACES WHERE typed=1 AND ID NOT IN (SELECT FK FROM MOZ_BOOKMARKS where fk != 0));
SELECT COUNT(*) FROM MOZ_HISTORYVISITS WHERE PLACE_ID IN (SELECT ID FROM MOZ_PLACES WHERE typed=1 and id not in (SELECT FK FROM MOZ_BOOKMARKS where fk != 0));
SELECT COUNT(*) FROM MOZ_PLACES WHERE typed=1 AND ID NOT IN (SELECT FK FROM MOZ_BOOKMARKS where fk != 0);
COMMIT;
VACUUM;
PRAGMA wal_checkpoint(TRUNCATE);
)";

/// 200,000 places (a tenth typed, one in fifty bookmarked, a third with a favicon) and
/// 1,000,000 visits of all kinds.
void BuildPlaces(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The tables come from the demo schema before any row is inserted, so the prepared INSERTs
    // below have their tables to compile against.
    Exec(db, DemoSchema("netscape/places"));
    // One transaction around every insert makes SQLite commit once rather than once per row.
    Exec(db, "BEGIN;");
    sqlite3_stmt* favicon = nullptr;
    sqlite3_stmt* place = nullptr;
    sqlite3_stmt* visit = nullptr;
    sqlite3_stmt* bookmark = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO moz_favicons (id, url) VALUES (?, ?)", -1, &favicon, 0);
    sqlite3_prepare_v2(db,
                       "INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, "
                       "favicon_id, frecency, last_visit_date) VALUES (?, ?, ?, ?, 5, ?, ?, ?, ?)",
                       -1, &place, 0);
    sqlite3_prepare_v2(db,
                       "INSERT INTO moz_historyvisits (from_visit, place_id, visit_date, "
                       "visit_type, session) VALUES (?, ?, ?, ?, ?)",
                       -1, &visit, 0);
    sqlite3_prepare_v2(db,
                       "INSERT INTO moz_bookmarks (type, fk, parent, position, title, "
                       "keyword_id) VALUES (1, ?, 2, ?, 'Lesezeichen', ?)",
                       -1, &bookmark, 0);
    // Each statement is prepared once and reused: step runs it for one row, then resets it so the
    // next row can bind new values. Reset keeps the old bindings, so every parameter must be bound
    // again for each row.
    auto step = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (int i = 1; i <= kPlaces; ++i) {
        const std::string host = "www.site" + std::to_string(i % 5000) + ".example";
        const std::string url = "http://" + host + "/seite/" + std::to_string(i) + ".html";
        // Every third place gets a favicon whose id equals the place id, so favicon_id can be
        // bound as i: about 66,666 favicons in all.
        const bool hasFavicon = i % 3 == 0;
        if (hasFavicon) {
            sqlite3_bind_int(favicon, 1, i);
            sqlite3_bind_text(favicon, 2, (url + ".ico").c_str(), -1, SQLITE_TRANSIENT);
            step(favicon);
        }
        std::string revHost(host.rbegin(), host.rend());
        revHost += '.';
        sqlite3_bind_int(place, 1, i);
        sqlite3_bind_text(place, 2, url.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(place, 3, ("Seite " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(place, 4, revHost.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(place, 5, i % 10 == 0 ? 1 : 0);
        // The null must be bound explicitly, because reset would otherwise leave the previous
        // place's favicon id in parameter 6.
        if (hasFavicon)
            sqlite3_bind_int(place, 6, i);
        else
            sqlite3_bind_null(place, 6);
        sqlite3_bind_int(place, 7, i % 2000);
        sqlite3_bind_int64(place, 8, 1262300000000000LL + i);
        step(place);
        // Every fiftieth place is bookmarked (4,000 of 200,000), with positions 1, 2, 3 and so on.
        // No bookmark carries a keyword id.
        if (i % 50 == 0) {
            sqlite3_bind_int(bookmark, 1, i);
            sqlite3_bind_int(bookmark, 2, i / 50);
            sqlite3_bind_null(bookmark, 3);
            step(bookmark);
        }
    }
    for (int v = 1; v <= kVisits; ++v) {
        // Every seventh visit points back to the visit before it; the others have from_visit 0.
        sqlite3_bind_int(visit, 1, v % 7 == 0 ? v - 1 : 0);
        // Multiplying by 7919 spreads the visits over the places rather than filling them in
        // order: visit 1 goes to place 7920 and visit 2 to place 15839.
        sqlite3_bind_int(visit, 2, static_cast<int>((v * 7919LL) % kPlaces + 1));
        sqlite3_bind_int64(visit, 3, 1262300000000000LL + v * 1000LL);
        // visit_type cycles through 0 to 7, so both the types 0, 4 and 7 that the statements treat
        // apart and all the others occur.
        sqlite3_bind_int(visit, 4, v % 8);
        sqlite3_bind_int(visit, 5, v / 20);
        step(visit);
    }
    // No bookmark references these two keywords.
    Exec(db, "INSERT INTO moz_keywords (keyword) VALUES ('a'), ('b');");
    Exec(db, "COMMIT;");
    // All four statements are finalized before the close.
    for (sqlite3_stmt* s : {favicon, place, visit, bookmark}) sqlite3_finalize(s);
    sqlite3_close(db);
}

/// A minimal prefix with the profile as C:\profile.
std::unique_ptr<kw::platform::PosixPlatform> OpenPrefix(const fs::path& root) {
    // The relative c: link maps drive C: to drive_c, so C:\profile resolves to
    // root/drive_c/profile, where main copies places.sqlite.
    fs::create_directories(root / "drive_c" / "profile");
    fs::create_directories(root / "dosdevices");
    fs::create_symlink("../drive_c", root / "dosdevices" / "c:");
    // HOME and XDG_DATA_HOME point inside the temporary folder, so the platform sees a home there
    // and not the user's own.
    kw::platform::HostEnvironment env = {{"HOME", (root / "home").string()},
                                         {"USER", "bench"},
                                         {"XDG_DATA_HOME", (root / "home").string()}};
    std::string error;
    auto platform = kw::platform::PosixPlatform::Open(root.string(), env, error);
    if (!platform) {
        std::fprintf(stderr, "cannot open the prefix: %s\n", error.c_str());
        std::exit(1);
    }
    return platform;
}

// Only Clear_Netscape is timed, with the History and Urls actions set; the session and prefix are
// built beforehand.
double RunCleaner(kw::Session& ctx) {
    kw::NetscapeFlags flags;
    flags.Set(kw::NetscapeFlags::History, true);
    flags.Set(kw::NetscapeFlags::Urls, true);
    const auto start = Clock::now();
    kw::Clear_Netscape(ctx, flags);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The shell reads the statements file as its standard input, and its output is discarded. The time
// includes starting the process and is taken after waitpid returns. The exit status is not
// examined.
double RunShell(const fs::path& database, const fs::path& statements) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, statements.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string db = database.string();
    char* argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>(db.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    // posix_spawnp looks sqlite3 up on PATH; a nonzero return means the child could not be
    // started, and the benchmark ends.
    if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "the sqlite3 shell is missing (apt-get install sqlite3)\n");
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // The divisor is applied only when it parses above 1, so a missing, non-numeric or 1 argument
    // keeps the full sizes.
    if (argc > 1 && std::atoi(argv[1]) > 1) {
        kPlaces /= std::atoi(argv[1]);
        kVisits /= std::atoi(argv[1]);
    }
    // mkdtemp replaces the XXXXXX in place and creates the folder; if it fails, main returns 1
    // before anything is written.
    char pattern[] = "/tmp/kwbench-places.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path root(pattern);
    const fs::path model = root / "model.sqlite";
    const fs::path statements = root / "statements.sql";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any shell reads it.
    std::ofstream(statements) << kStatements;

    // Line buffering makes each progress line appear as soon as it is printed, even when output
    // goes to a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("building places.sqlite: %d places, %d visits ...\n", kPlaces, kVisits);
    BuildPlaces(model);
    std::printf("size: %.1f MB\n", static_cast<double>(fs::file_size(model)) / 1e6);

    auto platform = OpenPrefix(root / "prefix");
    SilentUserInterface ui;
    // The session takes each service from the platform, except the user interface:
    // SilentUserInterface.
    kw::Session ctx(kw::Services{platform->registry(), platform->files(), platform->system(),
                                 platform->recycleBin(), platform->clock(), platform->random(), ui,
                                 platform->internet()});
    // This points the Netscape section at C:\profile, the folder where each run places its fresh
    // copy.
    kw::SetConfig(ctx, kw::kSection, "Netscape", "C:\\profile;;");
    const fs::path ours = root / "prefix" / "drive_c" / "profile" / "places.sqlite";
    const fs::path shell = root / "shell.sqlite";

    std::vector<double> cleaner, sqlite;
    for (int run = 0; run < kRuns; ++run) {
        // Each run overwrites both copies with the untouched model, so the cleaner and the shell
        // start from identical databases. The cleaner always runs first and the shell second.
        fs::copy_file(model, ours, fs::copy_options::overwrite_existing);
        fs::copy_file(model, shell, fs::copy_options::overwrite_existing);
        cleaner.push_back(RunCleaner(ctx));
        sqlite.push_back(RunShell(shell, statements));
        // The sizes left after the VACUUM steps show whether both sides removed about the same
        // amount.
        std::printf("run %d: cleaner %.3f s, sqlite3 shell %.3f s (%.1f MB / %.1f MB left)\n",
                    run + 1, cleaner.back(), sqlite.back(),
                    static_cast<double>(fs::file_size(ours)) / 1e6,
                    static_cast<double>(fs::file_size(shell)) / 1e6);
    }
    const double a = Median(cleaner);
    const double b = Median(sqlite);
    // A ratio above 1 means the cleaner was slower than the shell; the goal is printed but not
    // checked.
    std::printf(
        "\nmedian of %d: cleaner %.3f s, sqlite3 shell %.3f s, ratio %.2fx (goal <= 1.1x)\n", kRuns,
        a, b, a / b);
    // Only the first 400 characters of the session report are printed.
    std::printf("%s\n", ctx.report.Text().substr(0, 400).c_str());
    // This removes the model, both copies, the statements file and the whole prefix.
    fs::remove_all(root);
    return 0;
}
