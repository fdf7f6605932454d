// `kehrwisch /TMP` over a user temp folder of 100,000 files, against `rm -rf` of the same tree.
// Both are whole processes, timed from outside with any whole-process timer, pair by pair:
//
//   bench_temp_folder make POOL 12 [FILES]  builds 12 prefixes POOL/prefix.01 ... with the tree
//   A: bench_temp_folder program POOL build/kehrwisch
//   B: bench_temp_folder rm POOL
//
// Each command takes the first prefix left in the pool (a rename marks it used), then becomes
// the program itself: `kehrwisch /TMP` on that prefix, or `rm -rf` of its temp folder. Make one
// prefix per run (warm-up runs included) and remove POOL afterwards. POOL on a tmpfs (/dev/shm)
// shows the program's own cost, on a disk the file system's too.
//
// The tree is a browser cache's shape: 1,110 folders three levels deep, 100 files of 1 to 16 KiB
// in each of the 1,000 deepest (FILES instead of 100: a smaller tree for a slow disk).

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchPrefix.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFanOut = 10;
constexpr int kFilesPerFolder = 100;
constexpr const char* kTemp = "/drive_c/temp";

void MakeTree(const std::string& root, int filesPerFolder) {
    for (int a = 0; a < kFanOut; ++a)
        for (int b = 0; b < kFanOut; ++b)
            for (int c = 0; c < kFanOut; ++c) {
                const std::string folder = root + "/d" + std::to_string(a) + "/d" +
                                           std::to_string(b) + "/d" + std::to_string(c);
                fs::create_directories(folder);
                for (int f = 0; f < filesPerFolder; ++f) {
                    const std::string contents(1024 * (1 + (a + b + c + f) % 16), 'k');
                    bench::MakeFiles(folder, "f" + std::to_string(f) + "_", 1, contents);
                }
            }
}

int Make(const std::string& pool, int count, int filesPerFolder) {
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "prefix.%02d", i);
        const std::string prefix = bench::MakePrefix(pool + "/" + name, pool);
        bench::WriteText(prefix + "/user.reg",
                         "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\"
                         "S-1-5-21-0-0-0-1000\n\n#arch=win32\n\n[Environment] 1700000000\n"
                         "\"TEMP\"=\"C:\\\\temp\"\n\"TMP\"=\"C:\\\\temp\"\n");
        fs::create_directories(prefix + "/run");
        MakeTree(prefix + kTemp, filesPerFolder);
    }
    return 0;
}

// The first unused prefix of the pool, renamed so that the next command takes the next one.
std::string TakePrefix(const std::string& pool) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pool))
        if (entry.path().filename().string().starts_with("prefix.")) names.push_back(entry.path());
    if (names.empty()) {
        std::fprintf(stderr, "no prefix left in %s\n", pool.c_str());
        std::exit(1);
    }
    const std::string first = *std::min_element(names.begin(), names.end());
    const std::string used = pool + "/used." + first.substr(first.rfind('.') + 1);
    fs::rename(first, used);
    return used;
}

int Program(const std::string& pool, const std::string& program) {
    const std::string prefix = TakePrefix(pool);
    setenv("KEHRWISCH_PREFIX", prefix.c_str(), 1);
    setenv("KEHRWISCH_PROGRAM_DIR", (prefix + "/drive_c/bench").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (prefix + "/run").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    execl(program.c_str(), program.c_str(), "/TMP", static_cast<char*>(nullptr));
    std::perror("exec");
    return 1;
}

int Remove(const std::string& pool) {
    const std::string temp = TakePrefix(pool) + kTemp;
    execlp("rm", "rm", "-rf", temp.c_str(), static_cast<char*>(nullptr));
    std::perror("exec");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "make" && (argc == 4 || argc == 5))
        return Make(argv[2], std::atoi(argv[3]), argc == 5 ? std::atoi(argv[4]) : kFilesPerFolder);
    if (command == "program" && argc == 4) return Program(argv[2], argv[3]);
    if (command == "rm" && argc == 3) return Remove(argv[2]);
    std::fprintf(stderr, "usage: %s make POOL COUNT [FILES] | program POOL KEHRWISCH | rm POOL\n",
                 argv[0]);
    return 2;
}
