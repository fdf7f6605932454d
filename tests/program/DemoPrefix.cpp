/*
 * Builds the demo prefix by running a shell script from the source tree into a fresh temp folder,
 * then gives it a host environment whose home, data, cache and temp folders all lie in that
 * folder. `MakeContext` can be called more than once; each call opens a new platform over the
 * prefix and a new cleaner set, and the fixture keeps both alive so the returned Context can use
 * them. `Snapshot` records a tree so that tests can compare it before and after runs.
 */
#include "DemoPrefix.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "run/OwnFolders.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

// Returns true only when bash could be spawned, was waited for, exited normally and exited with
// status 0. A signal death or a nonzero status gives false.
bool RunBuildScript(const std::string& prefixPath, const std::string& dataHome,
                    const std::string& programFolder, const std::string& home) {
    const std::string script =
        (fs::path(KW_SOURCE_DIR) / "data" / "demo" / "build-demo-prefix.sh").string();
    // `posix_spawnp` takes `char* const[]`, hence the casts. The strings only need to live until
    // the spawn call, and they do, since they are parameters or locals of this function.
    std::vector<char*> argv{const_cast<char*>("bash"),
                            const_cast<char*>(script.c_str()),
                            const_cast<char*>(prefixPath.c_str()),
                            const_cast<char*>(dataHome.c_str()),
                            const_cast<char*>(programFolder.c_str()),
                            const_cast<char*>(home.c_str()),
                            nullptr};
    pid_t pid = 0;
    // `posix_spawnp` looks up bash on PATH. The script gets the test process's own `environ`, not
    // `env_`, which is built only after the script has run.
    if (posix_spawnp(&pid, "bash", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

DemoPrefix::DemoPrefix() {
    const std::string prefixPath = work_ / "prefix", dataHome = work_ / "data",
                      programFolder = work_ / "prefix/drive_c/Kehrwisch";
    // The script runs first. A failure does not throw; it is recorded in `built_`, so the fixture
    // can stop the test.
    built_ = RunBuildScript(prefixPath, dataHome, programFolder, work_ / "home");
    // `create_directories` does nothing for folders that already exist, so these folders are there
    // whether or not the script made them.
    for (const char* folder : {"home/.config", "home/.cache", "tmp", "prefix/drive_c/Kehrwisch"})
        fs::create_directories(work_ / folder);
    env_ = {
        {"HOME", work_ / "home"},
        {"USER", "demo"},  // the demo prefix's profile is C:\users\demo
        {"XDG_DATA_HOME", dataHome},
        {"XDG_CONFIG_HOME", work_ / "home/.config"},
        {"XDG_CACHE_HOME", work_ / "home/.cache"},
        {"TMPDIR", work_ / "tmp"},
        {"LANG", "de_DE.UTF-8"},
        {"KEHRWISCH_PREFIX", prefixPath},
        {"KEHRWISCH_TRASH_MOUNTS", ""},
    };
}

// Each call opens the platform anew. The platform is parked in `platforms_`, so the services the
// Context refers to outlive this call.
std::unique_ptr<Context> DemoPrefix::MakeContext(UserInterface& ui) {
    std::string error;
    auto platform = platform::PosixPlatform::Open(work_ / "prefix", env_, error);
    if (!platform) throw std::runtime_error("demo prefix: " + error);
    platform::PosixPlatform& p = *platforms_.emplace_back(std::move(platform));
    auto ctx =
        std::make_unique<Context>(Services{p.registry(), p.files(), p.system(), p.recycleBin(),
                                           p.clock(), p.random(), ui, p.internet()});
    ctx->programFolder = "C:\\Kehrwisch";
    ctx->dataFolder = "C:\\Kehrwisch";
    // `made` refers to the heap object, not to the `unique_ptr`, so it stays valid after `ctx` is
    // returned.
    Context& made = *ctx;
    // The cleaner set is owned by `cleaners_` rather than by the Context, so it lives as long as
    // this DemoPrefix. Its callback sets `shutDown` on this call's Context.
    ctx->cleaners = cleaners_
                        .emplace_back(std::make_unique<StandardCleaners>(
                            [&made] { made.menu.shutDown = true; }))
                        ->List();
    // `static`, so the address stored in every Context stays valid after return; all contexts
    // share this one object.
    static const Dispatch dispatch{.createOwnFolderBoxes = &SetOwnCheckBoxes};
    ctx->dispatch = &dispatch;
    return ctx;
}

// The map is keyed by path, so two snapshots compare equal regardless of the order of iteration.
// The constructor of the iterator throws if `root` does not exist.
std::map<std::string, std::string> Snapshot(const std::string& root,
                                            const std::vector<std::string>& skipped) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // This is an exact string match against the iterator's path. A skipped entry is neither
        // recorded nor descended into.
        if (std::find(skipped.begin(), skipped.end(), it->path().string()) != skipped.end()) {
            it.disable_recursion_pending();
            continue;
        }
        // Uses `symlink_status`, so links are recorded as links and not followed. A link to a file
        // is not a regular file, so its target's size and bytes are left out.
        const fs::file_status status = it->symlink_status();
        std::string facts = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status))
            facts += " " + std::to_string(it->file_size()) + " " +
                     std::to_string(it->last_write_time().time_since_epoch().count()) + " " +
                     ReadHostFile(it->path().string());
        entries[it->path().string()] = facts;
    }
    return entries;
}

}  // namespace kw::test
