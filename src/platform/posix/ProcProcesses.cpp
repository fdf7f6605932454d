#include "platform/posix/ProcProcesses.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>

namespace kw::platform {
namespace {

// The loader programs of Wine; the Windows program they run is what a user knows.
constexpr std::array<std::string_view, 4> kWineLoaders = {"wine", "wine64", "wine-preloader",
                                                          "wine64-preloader"};
constexpr std::string_view kDeletedMark = " (deleted)";

int ProcessId(const char* name) {
    int value = 0;
    const char* end = name + std::char_traits<char>::length(name);
    const auto [stop, error] = std::from_chars(name, end, value);
    return error == std::errc() && stop == end && value > 0 ? value : 0;
}

std::string_view BaseName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsWineLoader(std::string_view name) {
    return std::find(kWineLoaders.begin(), kWineLoaders.end(), name) != kWineLoaders.end();
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadLink(const std::string& path) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return "";
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// The parent's id from a process's "stat" line, "pid (name) state ppid ...": the name may hold
// blanks and parentheses, so the fields are counted after its last ")". 0 when unreadable.
int ParentIdOfStat(std::string_view stat) {
    const std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos || close + 4 >= stat.size()) return 0;
    std::string_view rest = stat.substr(close + 2);  // "S ppid ..."
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) return 0;
    rest.remove_prefix(blank + 1);
    int parent = 0;
    const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parent);
    return error == std::errc() && parent > 0 ? parent : 0;
}

// A chain longer than any real one ends the walk of a proc folder that loops.
constexpr std::size_t kMaxParents = 4096;

}  // namespace

std::string ProgramFileName(std::string_view executable, std::string_view commandLine) {
    if (executable.ends_with(kDeletedMark)) executable.remove_suffix(kDeletedMark.size());
    std::string_view name = BaseName(executable);
    // Wine names the Windows program in the first argument that is not one of its own loaders
    // (the loader rewrites its first argument to the program once it runs).
    while (IsWineLoader(name) && !commandLine.empty()) {
        const std::size_t end = commandLine.find('\0');
        name = BaseName(commandLine.substr(0, end));
        commandLine = end == std::string_view::npos ? "" : commandLine.substr(end + 1);
    }
    return std::string(name);
}

std::string ProcProcesses::ProgramName(const std::string& processFolder) const {
    const std::string executable = ReadLink(processFolder + "/exe");
    if (executable.empty()) return "";
    return ProgramFileName(executable, ReadWhole(processFolder + "/cmdline"));
}

std::vector<ProcessEntry> ProcProcesses::List() {
    std::vector<ProcessEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(root_.c_str()), ::closedir);
    if (!folder) return entries;
    while (const dirent* entry = ::readdir(folder.get())) {
        const int id = ProcessId(entry->d_name);
        if (id == 0) continue;
        std::string name = ProgramName(root_ + "/" + entry->d_name);
        if (!name.empty()) entries.push_back({id, std::move(name)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const ProcessEntry& a, const ProcessEntry& b) { return a.id < b.id; });
    return entries;
}

std::vector<int> ProcProcesses::ProtectedIds() {
    std::vector<int> ids = {1};
    for (int id = ::getpid(); id > 1 && ids.size() < kMaxParents;) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) break;
        ids.push_back(id);
        id = ParentIdOfStat(ReadWhole(root_ + "/" + std::to_string(id) + "/stat"));
    }
    return ids;
}

bool ProcProcesses::Terminate(const ProcessEntry& process) {
    if (process.id <= 1) return false;
    const std::vector<int> kept = ProtectedIds();
    if (std::find(kept.begin(), kept.end(), process.id) != kept.end()) return false;
    // Held by a descriptor, the process cannot be swapped for another one that reuses its id
    // between the check below and the signal.
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, process.id, 0));
    if (handle < 0) return false;
    const std::string folder = root_ + "/" + std::to_string(process.id);
    struct stat status;
    const bool same = ::stat(folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() &&
                      ProgramName(folder) == process.programName;
    const bool sent = same && ::syscall(SYS_pidfd_send_signal, handle, SIGTERM, nullptr, 0) == 0;
    ::close(handle);
    return sent;
}

}  // namespace kw::platform
