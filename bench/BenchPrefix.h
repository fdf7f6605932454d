#pragma once
// A bare prefix for benchmarks, the session over it, and the tree of 100,000 small files that
// the deletion benchmarks delete.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SilentUserInterface.h"
#include "platform/posix/PosixPlatform.h"
#include "session/Session.h"

inline constexpr int kTreeFolders = 1000;
inline constexpr int kTreeFilesPerFolder = 100;

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// A bare prefix: drive C: with a Windows folder, registry files that name it, and nothing else;
/// drive D: is `dDrive` (a folder for big files or trees).
inline std::string MakePrefix(const std::string& root, const std::string& dDrive) {
    namespace fs = std::filesystem;
    fs::create_directories(root + "/drive_c/windows/system32");
    fs::create_directories(root + "/drive_c/bench");
    fs::create_directories(root + "/dosdevices");
    fs::create_symlink("../drive_c", root + "/dosdevices/c:");
    fs::create_symlink(dDrive, root + "/dosdevices/d:");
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

/// The session over a prefix of `MakePrefix`; log folder and program folder C:\bench.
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
    bench->ctx = std::make_unique<kw::Session>(kw::Services{
        p.registry(), p.files(), p.system(), p.recycleBin(), p.clock(), p.random(), bench->ui});
    bench->ctx->logs.folder = "C:\\bench";
    bench->ctx->programFolder = "C:\\bench";
    return bench;
}

/// 1,000 folders of 100 files of 100 bytes below `hostRoot`.
inline void MakeTree(const std::string& hostRoot) {
    const std::string contents(100, 'k');
    for (int d = 0; d < kTreeFolders; ++d) {
        const std::string folder = hostRoot + "/folder" + std::to_string(d);
        std::filesystem::create_directories(folder);
        for (int f = 0; f < kTreeFilesPerFolder; ++f) {
            const std::string path = folder + "/file" + std::to_string(f) + ".tmp";
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || write(fd, contents.data(), contents.size()) < 0) std::exit(1);
            close(fd);
        }
    }
}
