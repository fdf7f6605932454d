// A plug-in's TEXTFILE cut of a 9 MB text file, against `sed -i` making the same cut: 175,000
// lines, each with one stretch "<x>...</x>" that goes. The plug-in runs as a clearing run runs
// it (read, cut, atomic replace); sed is a whole process. Both outputs must be the same bytes.
//
//   bench_plugin_text [ROUNDS]      (default 5; the prefix and files live in $TMPDIR)

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchPrefix.h"
#include "plugins/ClearPlugIn.h"

namespace {

constexpr int kLines = 175'000;

std::string MakeText() {
    std::string text;
    for (int i = 0; i < kLines; ++i)
        text += "line " + std::to_string(i) + " keeps this <x>secret " + std::to_string(i) +
                "</x> and this\n";
    return text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string work = bench::MakeTempFolder(bench::fs::temp_directory_path().string());
    const std::string files = work + "/files";
    bench::fs::create_directories(files);
    const std::string prefix = bench::MakePrefix(work + "/prefix", files);
    bench::WriteText(prefix + "/drive_c/bench/KehrwischPlugIns.ini",
                     "[Bench]\r\nTEXTFILE=D:\\ours.txt|<x>*</x>\r\n");
    const std::string text = MakeText();
    std::printf("text file: %.1f MB, %d cuts\n", static_cast<double>(text.size()) / 1e6, kLines);

    std::vector<double> ours, theirs;
    auto bench = bench::OpenBench(prefix);
    bench->ctx->programFolder = "C:\\bench";
    bench->ctx->dataFolder = "C:\\bench";
    for (int round = 0; round < rounds; ++round) {
        bench::WriteText(files + "/ours.txt", text);
        bench::WriteText(files + "/theirs.txt", text);
        ours.push_back(bench::Time([&] { kw::RunPlugIn(*bench->ctx, 1, "Bench"); }));
        theirs.push_back(bench::Time(
            [&] { bench::Run("sed -i 's/<x>[^<]*<\\/x>//g' '" + files + "/theirs.txt'"); }));
        if (ReadText(files + "/ours.txt") != ReadText(files + "/theirs.txt")) {
            std::fprintf(stderr, "the two cuts differ\n");
            return 1;
        }
    }
    bench::ReportRounds("TEXTFILE cut of 9 MB", ours, theirs, "sed -i");
    bench::Report("TEXTFILE cut of 9 MB (median)", bench::Median(ours), bench::Median(theirs),
                  "sed -i", 2.0);
    bench->ctx.reset();
    bench::fs::remove_all(work);
    return 0;
}
