// The Opera cleaner over a profile with a large cache, against the system's own tools:
//   the preview of the cache action (counting what the run would delete, without listing each
//   file) against `find -type f | wc -l` over the same two folders,
//   the real cache action (sizes before and after, two passes of DeleteFiles) against `rm -rf`,
//   and the cookie count of a cookies4.dat with 50,000 cookies against `wc -c` reading it.
// Usage: bench_opera [folder for the prefix]  (default $TMPDIR or /tmp; a tmpfs such as
// /dev/shm keeps the device's unlink cost out of the ratios)

#include <fcntl.h>
#include <unistd.h>

#include "BenchPrefix.h"
#include "cleaners/opera/OperaCleaner.h"
#include "cleaners/opera/OperaCounters.h"
#include "config/ConfigStore.h"

namespace {

using namespace bench;

constexpr int kCacheFolders = 200;
constexpr int kFilesPerFolder = 100;
constexpr int kOpcacheFiles = 2000;
constexpr int kCookies = 50000;
constexpr int kRounds = 5;
constexpr const char* kProfile = "C:\\bench\\Opera";

/// cache/g_NNNN with 100 files each, and opcache beside it.
void MakeCache(const std::string& profile) {
    const std::string contents(300, 'c');
    for (int d = 0; d < kCacheFolders; ++d)
        MakeFiles(profile + "/cache/g_" + std::to_string(d), "opr", kFilesPerFolder, contents);
    MakeFiles(profile + "/opcache", "opr", kOpcacheFiles, contents);
}

/// One domain with `kCookies` cookies, in Opera's tagged format.
std::string Cookies() {
    std::string bytes("\x00\x00\x10\x00\x00\x00\x20\x00\x00\x01\x00\x02", 12);
    bytes += std::string("\x01\x00\x08\x1e\x00\x05heise", 11);
    for (int i = 0; i < kCookies; ++i)
        bytes += std::string("\x03\x00\x0c\x10\x00\x02id\x11\x00\x04", 11) + "abcd";
    return bytes + "\x84";
}

double CachePreview(kw::Session& ctx) {
    ctx.run.preview = true;
    ctx.preview.Clear();
    const double before = ctx.run.itemTotal;
    kw::Clear_Opera(ctx, {false, true, false, false, false});
    ctx.run.preview = false;
    return ctx.run.itemTotal - before;
}

}  // namespace

int main(int argc, char** argv) {
    const char* tmp = getenv("TMPDIR");
    const std::string root = MakeTempFolder(argc > 1 ? argv[1] : tmp && *tmp ? tmp : "/tmp");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string prefix = MakePrefix(root, root);
    const std::string profile = prefix + "/drive_c/bench/Opera";
    auto bench = OpenBench(prefix);
    kw::Session& ctx = *bench->ctx;
    kw::SetConfig(ctx, kw::kSection, "Opera", std::string(kProfile) + "| |1");

    std::vector<double> preview, find, run, rm;
    for (int round = 0; round < kRounds; ++round) {
        MakeCache(profile);
        MakeCache(root + "/copy");
        sync();
        double counted = 0;
        preview.push_back(Time([&] { counted = CachePreview(ctx); }));
        find.push_back(Time([&] {
            Run("find '" + profile + "/cache' '" + profile +
                "/opcache' -type f | wc -l >/dev/null");
        }));
        if (counted != kCacheFolders * kFilesPerFolder + kOpcacheFiles)
            std::printf("  the preview counted %.0f files!\n", counted);
        rm.push_back(Time([&] { Run("rm -rf '" + root + "/copy'"); }));
        run.push_back(Time([&] { kw::Clear_Opera(ctx, {false, true, false, false, false}); }));
        sync();
    }
    ReportRounds("Opera cache preview (22,000 files)", preview, find, "find -type f | wc -l");
    ReportRounds("Opera cache run (22,000 files)", run, rm, "rm -rf");

    WriteText(profile + "/cookies4.dat", Cookies());
    std::vector<double> count, wc;
    for (int round = 0; round < kRounds; ++round) {
        double cookies = 0;
        count.push_back(Time([&] {
            cookies = kw::CountOperaCookies(ctx, std::string(kProfile) + "\\cookies4.dat");
        }));
        wc.push_back(Time([&] { Run("wc -c '" + profile + "/cookies4.dat' >/dev/null"); }));
        if (cookies != kCookies) std::printf("  counted %.0f cookies!\n", cookies);
    }
    ReportRounds("CountOperaCookies (50,000 cookies)", count, wc, "wc -c");

    bench.reset();
    fs::remove_all(root);
    return 0;
}
