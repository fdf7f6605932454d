#pragma once
// The frame of a benchmark that races a clean through the program against the same statements
// in the sqlite3 shell with the same pragmas: the model databases are built once in a temp
// folder, then each clean is a whole process that first copies them into place; both run in
// turn, the medians are compared and the rows each leaves must agree.
//
//   bench_x [DIVISOR]            build in a temp folder, then both in turn, 3 times: the
//                                medians, their ratio, and whether the results agree
//   bench_x build DIR [DIVISOR]  only build the models, the prefix and the statements
//   bench_x program DIR          one clean through the program
//   bench_x shell DIR            one clean through the shell
//
// DIVISOR makes smaller databases for a quick look. The last two let an outside timer pair the
// two commands run by run.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchSql.h"
#include "SilentUserInterface.h"
#include "config/ConfigStore.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

namespace fs = std::filesystem;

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

/// The folders of one benchmark: the models, the prefix whose profile C:\profile the program
/// cleans, the shell's folder, the shell's statements and the program's home.
struct Layout {
    fs::path dir;
    fs::path model() const { return dir / "model"; }
    fs::path prefix() const { return dir / "prefix"; }
    fs::path profile() const { return prefix() / "drive_c" / "profile"; }
    fs::path shell() const { return dir / "shell"; }
    fs::path statements() const { return dir / "statements.sql"; }
    fs::path home() const { return dir / "home"; }
};

inline std::unique_ptr<kw::platform::PosixPlatform> OpenPrefix(const Layout& at) {
    std::string error;
    auto platform = kw::platform::PosixPlatform::Open(
        at.prefix().string(), {{"HOME", at.home().string()}, {"USER", "bench"}}, error);
    if (!platform) std::fprintf(stderr, "cannot open the prefix: %s\n", error.c_str());
    return platform;
}

/// A session of the program over the prefix.
struct BenchSession {
    explicit BenchSession(kw::platform::PosixPlatform& p)
        : ctx(kw::Services{p.registry(), p.files(), p.system(), p.recycleBin(), p.clock(),
                           p.random(), ui, p.internet()}) {}
    SilentUserInterface ui;
    kw::Session ctx;
};

/// A prefix whose chosen profile is C:\profile: `setting` (of [Kehrwisch]) names it.
inline bool BuildPrefix(const Layout& at, const char* setting) {
    fs::create_directories(at.profile());
    fs::create_directories(at.prefix() / "dosdevices");
    fs::create_symlink("../drive_c", at.prefix() / "dosdevices" / "c:");
    auto platform = OpenPrefix(at);
    if (!platform) return false;
    BenchSession session(*platform);
    kw::SetConfig(session.ctx, kw::kSection, setting, "C:\\profile;;");
    return true;
}

/// Fresh copies of the models in `folder`, with no logs of an earlier run.
inline void CopyModels(const Layout& at, const fs::path& folder,
                       std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            fs::remove(folder / (std::string(name) + suffix));
        fs::copy_file(at.model() / name, folder / name, fs::copy_options::overwrite_existing);
    }
}

[[noreturn]] inline void ExecProgram(const std::string& program,
                                     const std::vector<std::string>& arguments) {
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
}

/// The sqlite3 shell on `database` in the shell's folder, reading the statements.
[[noreturn]] inline void ExecShell(const Layout& at, const char* database) {
    if (::chdir(at.shell().c_str()) != 0) std::exit(1);
    const int in = ::open(at.statements().c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) std::exit(1);
    ExecProgram("sqlite3", {"-bail", database});
}

/// "table=rows " for each table, to compare what two cleans leave ("?" where it cannot count).
inline std::string CountRows(sqlite3* db, std::initializer_list<const char*> tables) {
    std::string text;
    for (const char* table : tables) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + std::string(table)).c_str(), -1, &stmt,
                           nullptr);
        text += std::string(table) + "=" +
                (sqlite3_step(stmt) == SQLITE_ROW ? std::to_string(sqlite3_column_int64(stmt, 0))
                                                  : "?") +
                " ";
        sqlite3_finalize(stmt);
    }
    return text;
}

/// Runs one clean of this program's own in a child process; its wall time in seconds.
inline double TimeClean(const char* self, const char* mode, const Layout& at) {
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

/// What a benchmark gives the frame.
struct ShellRace {
    const char* name;  ///< of its temp folder: /tmp/kwbench-<name>.XXXXXX
    int (*build)(const Layout& at, int divisor);
    void (*cleanThroughProgram)(const Layout& at);  ///< ends the process
    void (*cleanThroughShell)(const Layout& at);    ///< ends the process
    std::string (*remains)(const fs::path& folder);
};

inline int RunShellRace(int argc, char** argv, const ShellRace& race) {
    constexpr int kRuns = 3;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "build" && argc > 2)
        return race.build(Layout{argv[2]}, argc > 3 ? std::max(1, std::atoi(argv[3])) : 1);
    if (mode == "program" && argc > 2) race.cleanThroughProgram(Layout{argv[2]});
    if (mode == "shell" && argc > 2) race.cleanThroughShell(Layout{argv[2]});

    const int divisor = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::string pattern = "/tmp/kwbench-" + std::string(race.name) + ".XXXXXX";
    if (!mkdtemp(pattern.data())) return 1;
    const Layout at{pattern};
    if (race.build(at, divisor) != 0) return 1;
    std::vector<double> program, shell;
    bool agree = true;
    for (int run = 0; run < kRuns; ++run) {
        program.push_back(TimeClean(argv[0], "program", at));
        shell.push_back(TimeClean(argv[0], "shell", at));
        const std::string ours = race.remains(at.profile()), theirs = race.remains(at.shell());
        agree = agree && ours == theirs;
        std::printf("run %d: program %.3f s, sqlite3 shell %.3f s; left: %s%s\n", run + 1,
                    program.back(), shell.back(), ours.c_str(),
                    ours == theirs ? "" : (" <> " + theirs).c_str());
    }
    const double a = Median(program), b = Median(shell);
    std::printf(
        "\nmedian of %d: program %.3f s, sqlite3 shell %.3f s, ratio %.2fx (goal <= 1.1x)%s\n",
        kRuns, a, b, a / b, agree ? "" : "; THE RESULTS DIFFER");
    fs::remove_all(at.dir);
    return agree ? 0 : 1;
}
