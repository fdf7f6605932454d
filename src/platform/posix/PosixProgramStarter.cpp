/*
 * Decides how to start a program or open a document, then spawns it. Start maps a Windows-looking
 * path to the host and checks that the result exists. PlanStart chooses the command line: Wine for
 * Windows program endings, direct execution for an executable host file, and xdg-open for
 * addresses and documents. Spawn runs the command with posix_spawnp and records its pid.
 * ReapFinished collects finished children at the start of each Start, so the list holds only
 * children that were still running at the last check.
 */
#include "platform/posix/PosixProgramStarter.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "text/CaseFold.h"

// The process environment that Spawn copies for the child.
extern char** environ;

namespace kw::platform {
namespace {

// Folded to upper case, as FoldCase gives names.
constexpr std::array<std::string_view, 5> kWindowsProgramEndings = {".EXE", ".COM", ".BAT", ".CMD",
                                                                    ".MSI"};

bool IsWindowsProgram(std::string_view program) {
    // "setup.exe" folds to "SETUP.EXE", which ends with ".EXE".
    const std::string lower = FoldCase(program);
    return std::any_of(kWindowsProgramEndings.begin(), kWindowsProgramEndings.end(),
                       [&](std::string_view ending) { return lower.ends_with(ending); });
}

bool IsAddress(std::string_view program) {
    const std::size_t colon = program.find("://");
    return (colon != std::string_view::npos && colon > 1) ||
           FoldCase(program.substr(0, 7)) == "MAILTO:";
}

bool IsWindowsPath(std::string_view text) {
    // Both "C:\\dir" and "C:file" count, as does any text containing a backslash.
    return text.find('\\') != std::string_view::npos ||
           (text.size() >= 2 && text[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(text[0])));
}

bool IsExecutableFile(const std::string& hostPath) {
    struct stat status;
    return ::stat(hostPath.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(hostPath.c_str(), X_OK) == 0;
}

}  // namespace

StartPlan PlanStart(std::string_view program, std::string_view hostPath, bool isHostProgram,
                    const std::vector<std::string>& arguments) {
    StartPlan plan;
    // An empty plan makes Start return false.
    if (program.empty()) return plan;
    // Checked first, so a ".exe" that is also executable on the host still runs through Wine.
    if (IsWindowsProgram(program)) {
        plan.throughWine = true;
        plan.argv = {"wine", std::string(program)};
    } else if (isHostProgram) {
        plan.argv = {std::string(hostPath)};
    } else if (IsAddress(program)) {
        // Addresses and documents return early, so `arguments` are not passed on.
        return {{"xdg-open", std::string(program)}, false};
    } else if (!hostPath.empty()) {
        // A document or folder: the opener takes it alone, as the "Open" verb does.
        return {{"xdg-open", std::string(hostPath)}, false};
    } else {
        plan.argv = {std::string(program)};
    }
    plan.argv.insert(plan.argv.end(), arguments.begin(), arguments.end());
    return plan;
}

bool PosixProgramStarter::Start(std::string_view program,
                                const std::vector<std::string>& arguments) {
    ReapFinished();
    std::string hostPath;
    if (IsWindowsPath(program)) {
        hostPath = files_.ToHostPath(program);
        // A Windows path that maps to nothing or to a missing entry fails without spawning.
        if (hostPath.empty() || ::access(hostPath.c_str(), F_OK) != 0) return false;
    }
    const StartPlan plan =
        PlanStart(program, hostPath, !hostPath.empty() && IsExecutableFile(hostPath), arguments);
    return !plan.argv.empty() && Spawn(plan.argv, plan.throughWine);
}

bool PosixProgramStarter::Spawn(const std::vector<std::string>& words, bool withPrefix) {
    std::vector<std::string> environment;
    // With the prefix, any inherited WINEPREFIX is dropped and replaced by this prefix's path.
    for (char** e = environ; *e; ++e)
        if (!withPrefix || !std::string_view(*e).starts_with("WINEPREFIX="))
            environment.emplace_back(*e);
    if (withPrefix) environment.push_back("WINEPREFIX=" + prefix_);
    std::vector<char*> argv, envp;
    // posix_spawnp takes non-const char*, so the words are copied and these copies outlive the
    // call.
    std::vector<std::string> argvCopy = words;
    for (std::string& word : argvCopy) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // A word beginning with "/" is a host path; any other first word is searched on PATH.
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    // Kept so that ReapFinished can collect the child later.
    started_.push_back(pid);
    return true;
}

void PosixProgramStarter::ReapFinished() {
    std::erase_if(started_, [](int pid) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs; a finished child (its pid) and an error
        // (-1) are both nonzero, so either one drops the entry.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace kw::platform
