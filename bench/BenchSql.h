#pragma once
// What the database benchmarks share: reading a schema file, running SQL that must work, and
// the median of their timings.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The schema file data/demo/<name>.sql of the source tree.
inline std::string DemoSchema(const std::string& name) {
    return ReadText(std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "demo" /
                    (name + ".sql"));
}

/// Runs SQL that has to work; ends the benchmark when it does not.
inline void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "SQL failed: %s\n", error ? error : "?");
        std::exit(1);
    }
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
