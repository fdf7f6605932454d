#pragma once
// Starting the program under test in a home of the benchmark's own: HOME, the XDG folders, the
// temp and runtime folders and the program folder all lie in a fresh temp folder, so that no
// benchmark ever touches the user's real files or prefix.

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

/// Creates the folders of such a home in `work` and points this process's environment
/// (inherited by the programs it starts) at them.
inline void UseBenchHome(const std::string& work) {
    namespace fs = std::filesystem;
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
}

/// A fresh such home in a new temp folder. Returns the folder, or "" when it cannot be made.
inline std::string MakeBenchHome() {
    namespace fs = std::filesystem;
    std::string work = (fs::temp_directory_path() / "kehrwisch-bench.XXXXXX").string();
    if (!mkdtemp(work.data())) return "";
    UseBenchHome(work);
    return work;
}

/// Starts a program with this environment; its pid, or -1 when it could not be started.
inline pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid
                                                                                           : -1;
}

/// Runs a program to its end; true when it started and exited with status 0.
inline bool RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    const pid_t pid = SpawnProgram(program, arguments);
    if (pid < 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
