// The deletion engine against the system's own tools, on trees and files in a temp folder:
//   DeleteFiles (normal method, called twice as the cleaners do) against `rm -rf`,
//   GetFolderSize against `du -sb`,
//   KillFileSecure with 2 passes against `shred -n 2 -u` and the flushed write rate of
//   `dd oflag=dsync`,
//   and the peak resident size while a tree is deleted.
// Usage: bench_deletion [folder for the trees] [folder for the big file]
// Both default to $TMPDIR or /tmp. On a disk mounted with "discard" every unlink waits for the
// device, so the trees are best put on a tmpfs (/dev/shm): the ratios are about the program's
// own cost. The big file belongs on a real disk, where flushed writes mean something.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchPrefix.h"
#include "deletion/DeleteFiles.h"
#include "deletion/DeletionMethods.h"
#include "deletion/FolderSize.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

namespace {

using namespace bench;

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;
constexpr int kRounds = 3;
constexpr std::uint64_t kSecureFileBytes = 256ull << 20;

void MakeTree(const std::string& hostRoot) {
    const std::string contents(100, 'k');
    for (int d = 0; d < kFolders; ++d)
        MakeFiles(hostRoot + "/folder" + std::to_string(d), "file", kFilesPerFolder, contents);
}

void MakeFile(const std::string& path, std::uint64_t bytes) {
    const std::vector<char> block(4 << 20, 'f');
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::uint64_t written = 0; fd >= 0 && written < bytes; written += block.size())
        if (write(fd, block.data(), block.size()) < 0) std::exit(1);
    fsync(fd);
    close(fd);
}

long HighWaterKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void DeleteTreeTwice(kw::Session& ctx) {
    for (int call = 0; call < 2; ++call)
        kw::DeleteFiles(
            ctx,
            {.folder = "C:\\bench\\tree", .withSubfolders = true, .deleteEmptySubfolders = true});
}

void BenchDeleteFiles(Bench& bench, const std::string& drive) {
    std::vector<double> ours, rm;
    for (int round = 0; round < kRounds; ++round) {
        MakeTree(drive + "/bench/tree");
        MakeTree(drive + "/bench/copy");
        sync();
        rm.push_back(Time([&] { Run("rm -rf '" + drive + "/bench/copy'"); }));
        ours.push_back(Time([&] { DeleteTreeTwice(*bench.ctx); }));
        sync();
    }
    Report("DeleteFiles x2 (100,000 files)", Median(ours), Median(rm), "rm -rf", 1.3);
}

void BenchFolderSize(Bench& bench, const std::string& drive) {
    MakeTree(drive + "/bench/tree");
    sync();
    std::vector<double> ours, du;
    double size = 0;
    for (int round = 0; round < kRounds + 2; ++round) {
        du.push_back(Time([&] { Run("du -sb '" + drive + "/bench/tree' >/dev/null"); }));
        ours.push_back(
            Time([&] { size = kw::GetFolderSize(*bench.ctx, "C:\\bench\\tree", true); }));
    }
    Report("GetFolderSize (100,000 files)", Median(ours), Median(du), "du -sb", 1.2);
    std::printf("  measured %.0f bytes\n", size);
}

// The deletion runs in a child so that nothing else of this program raises the high-water mark.
void BenchPeakMemory(const std::string& prefix, const std::string& drive) {
    MakeTree(drive + "/bench/tree");
    sync();
    const pid_t child = fork();
    if (child == 0) {
        auto bench = OpenBench(prefix);
        const long before = HighWaterKiB();
        DeleteTreeTwice(*bench->ctx);
        const long after = HighWaterKiB();
        std::printf(
            "Peak resident size while deleting 100,000 files: %ld KiB at start, %ld KiB "
            "after (+%ld KiB)\n",
            before, after, after - before);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

void BenchSecure(Bench& bench, const std::string& fileFolder) {
    const std::string file = fileFolder + "/secret.bin";
    const double mib = static_cast<double>(kSecureFileBytes) / (1 << 20);
    MakeFile(file, kSecureFileBytes);
    bench.ctx->run.method = kw::DeletionMethod::Secure;
    bench.ctx->run.passesIndex = 1;
    const double ours = Time([&] { kw::KillFileSecure(*bench.ctx, "D:\\secret.bin"); });
    if (fs::exists(file)) std::printf("  KillFileSecure left the file behind!\n");

    MakeFile(file, kSecureFileBytes);
    const double shred = Time([&] { Run("shred -n 2 -u '" + file + "'"); });
    const double dd = Time([&] {
        Run("dd if=/dev/urandom of='" + file + "' bs=4M count=64 oflag=dsync status=none");
    });
    fs::remove(file);

    Report("KillFileSecure 256 MiB, 2 passes", ours, shred, "shred -n 2 -u", 1.2);
    const double ourRate = 2 * mib / ours, ddRate = mib / dd;
    std::printf("%-34s %8.1f MiB/s dd oflag=dsync %8.1f MiB/s   ratio %5.2fx (goal <= 1.2x) %s\n",
                "  flushed write rate", ourRate, ddRate, ddRate / ourRate,
                ddRate / ourRate <= 1.2 ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    const char* tmp = getenv("TMPDIR");
    const std::string defaultBase = tmp && *tmp ? tmp : "/tmp";
    const std::string root = MakeTempFolder(argc > 1 ? argv[1] : defaultBase);
    const std::string fileFolder = MakeTempFolder(argc > 2 ? argv[2] : defaultBase);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string prefix = MakePrefix(root, fileFolder);
    const std::string drive = prefix + "/drive_c";
    auto bench = OpenBench(prefix);

    BenchPeakMemory(prefix, drive);
    BenchDeleteFiles(*bench, drive);
    BenchFolderSize(*bench, drive);
    BenchSecure(*bench, fileFolder);

    bench.reset();
    fs::remove_all(root);
    fs::remove_all(fileFolder);
    return 0;
}
