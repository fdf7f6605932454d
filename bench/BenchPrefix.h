#pragma once
// What the in-process benchmarks share: a bare prefix in a temp folder with a Session over it,
// a stopwatch, and the line that compares a figure with the system tool that does the same.

#include <fcntl.h>
#include <stdlib.h>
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

#include "SilentUserInterface.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A bare prefix: drive C: with a Windows folder, registry files that name it, and nothing else;
// drive D: is the folder for the big file.
inline std::string MakePrefix(const std::string& root, const std::string& fileFolder) {
    fs::create_directories(root + "/drive_c/windows/system32");
    fs::create_directories(root + "/drive_c/bench");
    fs::create_directories(root + "/dosdevices");
    fs::create_symlink("../drive_c", root + "/dosdevices/c:");
    fs::create_symlink(fileFolder, root + "/dosdevices/d:");
    WriteText(root + "/system.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
              "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1700000000\n"
              "\"CurrentVersion\"=\"5.1\"\n\"SystemRoot\"=\"C:\\\\windows\"\n");
    WriteText(root + "/user.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000"
              "\n\n#arch=win32\n");
    WriteText(root + "/userdef.reg", "WINE REGISTRY Version 2\n\n#arch=win32\n");
    return root;
}

struct Bench {
    std::unique_ptr<kw::platform::PosixPlatform> platform;
    SilentUserInterface ui;
    std::unique_ptr<kw::Session> ctx;
};

inline std::unique_ptr<Bench> OpenBench(const std::string& prefix) {
    kw::platform::HostEnvironment env = {{"HOME", prefix + "/home"},
                                         {"XDG_DATA_HOME", prefix + "/home/.local/share"},
                                         {"USER", "bench"},
                                         {"KEHRWISCH_TRASH_MOUNTS", ""}};
    auto bench = std::make_unique<Bench>();
    std::string error;
    bench->platform = kw::platform::PosixPlatform::Open(prefix, env, error);
    if (!bench->platform) {
        std::fprintf(stderr, "cannot open the prefix: %s\n", error.c_str());
        std::exit(1);
    }
    kw::platform::PosixPlatform& p = *bench->platform;
    bench->ctx = std::make_unique<kw::Session>(kw::Services{p.registry(), p.files(), p.system(),
                                                            p.recycleBin(), p.clock(), p.random(),
                                                            bench->ui, p.internet()});
    bench->ctx->logs.folder = "C:\\bench";
    return bench;
}

/// Creates the folder and `count` files in it named <stem>0.tmp, <stem>1.tmp, ...
inline void MakeFiles(const std::string& folder, const std::string& stem, int count,
                      const std::string& contents) {
    fs::create_directories(folder);
    for (int f = 0; f < count; ++f) {
        const std::string path = folder + "/" + stem + std::to_string(f) + ".tmp";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, contents.data(), contents.size()) < 0) std::exit(1);
        close(fd);
    }
}

inline double Time(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

inline void Report(const char* what, double ours, double theirs, const char* tool, double goal) {
    const double ratio = ours / theirs;
    std::printf("%-34s %8.3f s   %-22s %8.3f s   ratio %5.2fx (goal <= %.1fx) %s\n", what, ours,
                tool, theirs, ratio, goal, ratio <= goal ? "ok" : "MISSED");
}

/// Each round's ratio ours / theirs as min, median and max: a pair of one round shares the
/// machine's state, so the ratio holds when the machine's speed drifts between rounds.
inline void ReportRounds(const char* what, const std::vector<double>& ours,
                         const std::vector<double>& theirs, const char* tool) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
        ratios.push_back(ours[i] / theirs[i]);
    std::sort(ratios.begin(), ratios.end());
    std::printf("%-34s %8.3f s   %-22s %8.3f s   ratio min %.2fx median %.2fx max %.2fx\n", what,
                Median(ours), tool, Median(theirs), ratios.front(), ratios[ratios.size() / 2],
                ratios.back());
}

inline std::string MakeTempFolder(const std::string& base) {
    std::string folder = base + "/kwbench.XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return folder;
}

}  // namespace bench
