/*
 * Opens a Wine-layout prefix and builds the services over it. Open checks that the path is a
 * folder holding drive_c or dosdevices, then creates PosixServices, which owns one object per
 * service and hands each out by reference. The file system is configured from the prefix's own
 * registry: ShowDotFiles decides whether names starting with "." are hidden.
 */
#include "platform/posix/PosixPlatform.h"

#include <sys/stat.h>

#include "platform/posix/FreedesktopTrash.h"
#include "platform/posix/HostFolders.h"
#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProgramStarter.h"
#include "platform/posix/PosixRandom.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/ProcProcesses.h"
#include "platform/posix/WineInternetComponents.h"
#include "platform/posix/WineRegistry.h"
#include "platform/posix/WineServer.h"

namespace kw::platform {
namespace {

// HKCU\Software\Wine ShowDotFiles, read as Wine reads its yes/no options.
bool ShowDotFiles(Registry& registry) {
    RegData data;
    if (registry.QueryValue(RegRoot::CurrentUser, "Software\\Wine", "ShowDotFiles", data) !=
        kErrorSuccess)
        return false;
    std::string text = data.AsString();
    // Only the first character counts: "Y", "true" and "1" enable it, while "no" and "" do not.
    return !text.empty() && std::string_view("yYtT1").find(text[0]) != std::string_view::npos;
}

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

class PosixServices : public PosixPlatform {
  public:
    // Members are built in declaration order, so `registry_` is ready when `files_` reads
    // ShowDotFiles from it, and `files_`, `system_` and `registry_` exist before the services
    // built from them; reordering the declarations would hand those constructors unbuilt objects.
    PosixServices(const std::string& prefix, const HostEnvironment& env)
        : prefix_(prefix),
          registry_(prefix, WineTempFolders(Variable(env, "TMPDIR"))),
          files_(prefix, ShowDotFiles(registry_)),
          system_(registry_, files_, env),
          recycleBin_(files_, env),
          programs_(files_, prefix),
          internet_(files_, system_, registry_, prefix, WineTempFolders(Variable(env, "TMPDIR"))) {}

    Registry& registry() override { return registry_; }
    FileSystem& files() override { return files_; }
    SystemFacts& system() override { return system_; }
    RecycleBin& recycleBin() override { return recycleBin_; }
    Clock& clock() override { return clock_; }
    RandomSource& random() override { return random_; }
    Processes& processes() override { return processes_; }
    ProgramStarter& programs() override { return programs_; }
    InternetComponents& internet() override { return internet_; }
    const std::string& prefixPath() const override { return prefix_; }

  private:
    std::string prefix_;
    WineRegistry registry_;
    PosixFileSystem files_;
    PosixSystemFacts system_;
    FreedesktopTrash recycleBin_;
    PosixClock clock_;
    PosixRandom random_;
    ProcProcesses processes_;
    PosixProgramStarter programs_;
    WineInternetComponents internet_;
};

}  // namespace

std::unique_ptr<PosixPlatform> PosixPlatform::Open(const std::string& prefixPath,
                                                   const HostEnvironment& env, std::string& error) {
    if (!IsFolder(prefixPath)) {
        struct stat status;
        // The second stat separates a path that exists but is not a folder from one that does not
        // exist, and the message says which.
        error = ::stat(prefixPath.c_str(), &status) == 0
                    ? "Der Wine-Präfix " + prefixPath + " ist kein Ordner."
                    : "Den Wine-Präfix " + prefixPath + " gibt es nicht.";
        return nullptr;
    }
    // Either folder alone is enough.
    if (!IsFolder(prefixPath + "/drive_c") && !IsFolder(prefixPath + "/dosdevices")) {
        error = prefixPath + " ist kein Wine-Präfix: es fehlen drive_c und dosdevices.";
        return nullptr;
    }
    // `error` is left empty on success.
    error.clear();
    return std::make_unique<PosixServices>(prefixPath, env);
}

}  // namespace kw::platform
