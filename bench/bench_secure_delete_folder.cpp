// Secure deletion (2 passes) of one big folder by the whole program as a user runs it, against
// `find FOLDER -type f -exec shred -n 2 -u {} +` on the same tree. The tree: 10,000 files of 1 to
// 64 KiB (sizes drawn from a fixed seed) in the user's temp folder of a default prefix in a home of
// the benchmark's own; the program runs `kehrwisch /TMP` with "sicheres Löschen", 2 passes.
//
//   bench_secure_delete_folder kehrwisch|shred|prepare [FILES] [PATH-TO-KEHRWISCH]
//
// Each start builds its own tree, deletes it by the named way and prints how long the deletion
// alone took; "prepare" only builds the tree, so a timer of whole processes (run the modes in
// pairs) can tell the preparation apart. Exit status 1 when anything failed or a file is left.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchHome.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFiles = 10000;
constexpr std::size_t kLargestFile = 64 * 1024;

/// The files of the tree, written with data (not sparse) so that both ways overwrite real blocks.
void MakeTree(const std::string& folder, int files) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> size(1024, kLargestFile);
    std::vector<char> data(kLargestFile);
    for (char& c : data) c = static_cast<char>(random());
    for (int i = 0; i < files; ++i)
        std::ofstream(folder + "/datei" + std::to_string(i) + ".tmp", std::ios::binary)
            .write(data.data(), size(random));
}

/// shred started by find with as many files as fit on one command line.
bool ShredAll(const std::string& folder) {
    const std::string find = fs::exists("/usr/bin/find") ? "/usr/bin/find" : "/bin/find";
    return RunProgram(find, {folder, "-type", "f", "-exec", "shred", "-n", "2", "-u", "{}", "+"});
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "kehrwisch" && mode != "shred" && mode != "prepare") {
        std::fprintf(stderr, "usage: %s kehrwisch|shred|prepare [FILES] [PATH-TO-KEHRWISCH]\n",
                     argv[0]);
        return 2;
    }
    const int files = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultFiles;
    const std::string kehrwisch =
        argc > 3 ? argv[3]
                 : (fs::read_symlink("/proc/self/exe").parent_path() / "kehrwisch").string();
    const std::string work = MakeBenchHome();
    if (work.empty()) return 1;

    // The settings beside the program: method 3 ("sicheres Löschen"), passes index 1 (2 passes).
    std::ofstream(work + "/program/Kehrwisch.ini")
        << "[Kehrwisch]\r\nUseIni=1\r\nClearMode=3\r\nClearCount=1\r\n";
    // The first start creates the default prefix, whose user temp folder is $TMPDIR.
    bool ok = RunProgram(kehrwisch, {"/PLI"});
    const std::string temp = work + "/tmp";
    MakeTree(temp, files);

    const auto start = std::chrono::steady_clock::now();
    if (mode == "kehrwisch")
        ok = RunProgram(kehrwisch, {"/TMP"}) && ok;
    else if (mode == "shred")
        ok = ShredAll(temp) && ok;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const bool emptied = mode == "prepare" || fs::is_empty(temp);
    std::printf("%s: %d files, deletion %.3f s%s\n", mode.c_str(), files, seconds,
                emptied ? "" : ", files left");
    std::error_code error;
    fs::remove_all(work, error);
    return ok && emptied ? 0 : 1;
}
