// A plug-in's FILE line with SUBFOLDER+ over a tree of 100,000 files, against `find -delete`.
// Both are whole processes, timed from outside with any whole-process timer, pair by pair:
//
//   bench_plugin_file make POOL 12      builds POOL/tree.01 ... POOL/tree.12
//   A: sh -c 'exec bench_plugin_file run "$(ls -d POOL/tree.* | head -n1)"'
//   B: sh -c 'exec find "$(ls -d POOL/tree.* | head -n1)" -delete'
//
// Each run takes the first tree left in the pool, so the commands can alternate; make one tree
// per run (warm-up runs included). POOL belongs on a tmpfs (/dev/shm) for the program's own cost.
// "run" makes a prefix of its own in $TMPDIR whose drive D: is the tree's folder, writes the
// plug-in file, runs the plug-in as a clearing run does and prints its result line.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchPrefix.h"
#include "plugins/ClearPlugIn.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

// 1,000 folders of 100 files of 100 bytes each.
int Make(const std::string& pool, int count) {
    const std::string contents(100, 'k');
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "tree.%02d", i);
        for (int d = 0; d < kFolders; ++d)
            bench::MakeFiles(pool + "/" + name + "/folder" + std::to_string(d), "file",
                             kFilesPerFolder, contents);
    }
    return 0;
}

int Run(const std::string& tree) {
    const fs::path target = fs::absolute(tree);
    if (!fs::is_directory(target)) {
        std::fprintf(stderr, "no tree at %s\n", tree.c_str());
        return 1;
    }
    std::string work = (fs::temp_directory_path() / "kehrwisch-bench.XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    const std::string prefix = bench::MakePrefix(work, target.parent_path().string());
    bench::WriteText(prefix + "/drive_c/bench/KehrwischPlugIns.ini",
                     "[Bench]\r\nFILE=D:\\" + target.filename().string() + "|*.*|SUBFOLDER+\r\n");
    {
        auto bench = bench::OpenBench(prefix);
        bench->ctx->programFolder = "C:\\bench";
        bench->ctx->dataFolder = "C:\\bench";
        kw::RunPlugIn(*bench->ctx, 1, "Bench");
        std::printf("%s\n", bench->ctx->report.Text().c_str());
    }
    fs::remove_all(work);
    return fs::exists(target) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "make" && argc == 4) return Make(argv[2], std::atoi(argv[3]));
    if (command == "run" && argc == 3) return Run(argv[2]);
    std::fprintf(stderr, "usage: %s make POOL COUNT | run TREE\n", argv[0]);
    return 2;
}
