// Start-up of an unattended run with nothing to do (/PLI without plug-ins), against `true`:
// the median wall time of 20 starts of each, over a default prefix in a temp folder.
//
//   bench_startup [PATH-TO-KEHRWISCH]   (default: kehrwisch beside this program)

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHome.h"

namespace {

constexpr int kRuns = 20;

/// Median of kRuns starts in milliseconds, or a negative number when a start failed.
double MedianMilliseconds(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunProgram(program, arguments)) return -1;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string kehrwisch =
        argc > 1 ? argv[1]
                 : (fs::read_symlink("/proc/self/exe").parent_path() / "kehrwisch").string();
    const std::string work = MakeBenchHome();
    if (work.empty()) return 1;

    const std::vector<std::string> nothingToDo{"/PLI"};
    // The first start creates the default prefix; it is not measured.
    const bool ready = RunProgram(kehrwisch, nothingToDo);
    const std::string truePath = fs::exists("/usr/bin/true") ? "/usr/bin/true" : "/bin/true";
    const double baseline = MedianMilliseconds(truePath, {});
    const double startup = ready ? MedianMilliseconds(kehrwisch, nothingToDo) : -1;
    std::error_code error;
    fs::remove_all(work, error);
    if (startup < 0) {
        std::fprintf(stderr, "%s could not be started\n", kehrwisch.c_str());
        return 1;
    }
    std::printf("median of %d starts: true %.2f ms, kehrwisch /PLI %.2f ms (%.2f ms more)\n", kRuns,
                baseline, startup, startup - baseline);
    return 0;
}
