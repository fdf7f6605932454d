#include "platform/posix/ProgramLocation.h"

#include <filesystem>

#include "platform/posix/HostFolders.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;

// A build tree holds the shipped plug-in file beside the executable.
constexpr const char* kShippedFile = "KehrwischPlugIns.ini";

}  // namespace

ProgramFolders LocateProgramFolders(const HostEnvironment& env, const std::string& executable) {
    std::error_code error;
    fs::path folder = fs::path(executable).parent_path();
    if (folder.empty()) folder = fs::current_path(error);
    const fs::path installed = (folder.parent_path() / "share" / "kehrwisch").lexically_normal();

    ProgramFolders folders{folder.string(), folder.string(), false};
    if (!fs::exists(folder / kShippedFile, error) && fs::is_directory(installed, error)) {
        folders.data = installed.string();
        // The folders of an installed program belong to the system, not to the user.
        if (const std::string dataHome = XdgDataHome(env); !dataHome.empty()) {
            folders.program = dataHome + "/kehrwisch";
            folders.programFolderIsOwn = true;
        }
    }
    if (const std::string chosen = Variable(env, "KEHRWISCH_PROGRAM_DIR"); !chosen.empty()) {
        folders.program = fs::absolute(chosen, error).string();
        folders.programFolderIsOwn = false;
    }
    return folders;
}

std::string RunningExecutable() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : exe.string();
}

}  // namespace kw::platform
