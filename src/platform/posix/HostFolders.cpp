/*
 * Resolves the user's name, home folder, XDG base folders and XDG user folders from an environment
 * map, falling back to the password database when variables are missing. A base folder is its
 * variable when that is absolute, or else a fixed suffix under the home folder. XdgUserDir reads
 * user-dirs.dirs under the config home and expands a leading $HOME.
 */
#include "platform/posix/HostFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace kw::platform {
namespace {

// The password database entry of this process's user, or "" for the field.
std::string PasswordField(bool wantHome) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, and 16384 bytes is used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // A lookup error or a missing entry yields "".
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return "";
    const char* field = wantHome ? found->pw_dir : found->pw_name;
    return field ? field : "";
}

std::string BaseFolder(const HostEnvironment& env, const std::string& variable,
                       const char* underHome) {
    std::string value = Variable(env, variable);
    // The base directory rules ignore relative paths.
    if (!value.empty() && value.front() == '/') return value;
    std::string home = HomeFolder(env);
    // For example, with HOME=/home/u and XDG_CACHE_HOME unset or relative, the result is
    // /home/u/.cache; with no home at all it is "".
    return home.empty() ? "" : home + underHome;
}

// The text of a double-quoted shell word, its backslash escapes undone; false when unquoted or
// unterminated.
bool Unquote(std::string_view text, std::string& value) {
    if (text.empty() || text.front() != '"') return false;
    value.clear();
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') return true;
        // A backslash takes the next character literally, so "a\"b" gives a"b; anything after the
        // closing quote is ignored.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        value += text[i];
    }
    return false;
}

}  // namespace

std::string Variable(const HostEnvironment& env, const std::string& name) {
    auto found = env.find(name);
    return found == env.end() ? "" : found->second;
}

std::string HostUserName(const HostEnvironment& env) {
    // The first non-empty variable in this order wins; the password database and then "user" are
    // the fallbacks.
    for (const char* name : {"WINEUSERNAME", "USER", "LOGNAME"}) {
        std::string value = Variable(env, name);
        if (!value.empty()) return value;
    }
    std::string name = PasswordField(false);
    return name.empty() ? "user" : name;
}

std::string HomeFolder(const HostEnvironment& env) {
    std::string home = Variable(env, "HOME");
    // An empty HOME counts as unset.
    return home.empty() ? PasswordField(true) : home;
}

std::string XdgConfigHome(const HostEnvironment& env) {
    return BaseFolder(env, "XDG_CONFIG_HOME", "/.config");
}

std::string XdgCacheHome(const HostEnvironment& env) {
    return BaseFolder(env, "XDG_CACHE_HOME", "/.cache");
}

std::string XdgDataHome(const HostEnvironment& env) {
    return BaseFolder(env, "XDG_DATA_HOME", "/.local/share");
}

std::string XdgUserDir(const HostEnvironment& env, std::string_view name) {
    const std::string config = XdgConfigHome(env);
    if (config.empty()) return "";
    // A missing file makes getline fail at once, giving "".
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_" + std::string(name) + "_DIR=";
    std::string line, result;
    while (std::getline(file, line)) {
        std::string_view text = line;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        // A line must start with the exact key after its blanks, so commented-out lines are
        // skipped.
        if (text.substr(0, key.size()) != key) continue;
        std::string value;
        if (!Unquote(text.substr(key.size()), value)) continue;
        // Only "$HOME" or "$HOME/..." is expanded; for example, "$HOME/Music" with home /home/u
        // gives /home/u/Music, while "$HOMEX" or a relative value is skipped.
        if (value == "$HOME" || value.substr(0, 6) == "$HOME/") {
            std::string home = HomeFolder(env);
            if (home.empty()) continue;
            value = home + value.substr(5);
        } else if (value.empty() || value.front() != '/') {
            continue;
        }
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        result = value;  // the last assignment wins, as when the shell reads the file
    }
    return result;
}

}  // namespace kw::platform
