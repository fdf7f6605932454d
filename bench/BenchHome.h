#pragma once
// A home of the benchmark's own: the program under test is started with HOME, the XDG folders,
// the temp and runtime folders and the program folder all in a fresh temp folder, so that no
// benchmark ever touches the user's real files or prefix.

#include <stdlib.h>

#include <filesystem>
#include <string>

/// Creates the folders and points this process's environment (inherited by the programs it
/// starts) at them. Returns the folder, or "" when it cannot be made.
inline std::string MakeBenchHome() {
    namespace fs = std::filesystem;
    std::string work = (fs::temp_directory_path() / "kehrwisch-bench.XXXXXX").string();
    if (!mkdtemp(work.data())) return "";
    for (const char* folder : {"data", "config", "cache", "tmp", "run", "program"})
        fs::create_directories(fs::path(work) / folder);
    fs::permissions(fs::path(work) / "run", fs::perms::owner_all);
    setenv("HOME", work.c_str(), 1);
    setenv("XDG_DATA_HOME", (work + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (work + "/cache").c_str(), 1);
    setenv("TMPDIR", (work + "/tmp").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (work + "/run").c_str(), 1);
    setenv("KEHRWISCH_PROGRAM_DIR", (work + "/program").c_str(), 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    unsetenv("KEHRWISCH_PREFIX");
    unsetenv("WINEPREFIX");
    return work;
}
