// Which prefix the program works on, and the default prefix that describes the Linux host
// (docs/prefix.md).
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/posix/HostFolders.h"
#include "platform/posix/PathMap.h"
#include "platform/posix/PosixPlatform.h"

// The process's environment as "NAME=value" strings, read by `CurrentHostEnvironment`.
extern char** environ;

namespace kw::platform {
namespace {

namespace fs = std::filesystem;

// Wine's escapes for a string of a registry file: ASCII out, UTF-16 units above 0x7F as \x.
std::string RegEscaped(std::string_view utf8) {
    std::string out;
    // Writes one UTF-16 unit: backslash and quote are escaped, \n and \t by name, other control
    // characters as three octal digits (0x01 gives "\001"), printable ASCII as itself, and
    // everything else as \x with four hex digits (U+00E9 gives "\x00e9").
    auto unit = [&out](char32_t c) {
        static const char kHex[] = "0123456789abcdef";
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            out += '\\';
            for (int shift = 6; shift >= 0; shift -= 3)
                out += static_cast<char>('0' + ((c >> shift) & 7));
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        }
    };
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // Bytes 0x80 to 0xC1 cannot start a sequence, so their length is 0 and they fall through
        // to the Latin-1 case below.
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
        // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t c = length <= 1 ? lead : lead & (0x7F >> length);
        // A sequence cut short by the end of the string is invalid too.
        bool valid = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {  // a byte that is no UTF-8 is taken as Latin-1
            c = lead;
            length = 1;
        }
        // Code points above the BMP become a surrogate pair: U+1F600 gives D83D and DE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
        i += length;
    }
    return out;
}

// One hive file in Wine's text format.
class HiveText {
  public:
    // The header names the hive root and the architecture; every key later gets the same
    // timestamp, taken once from the clock at construction.
    explicit HiveText(std::string_view root) {
        text_ = "WINE REGISTRY Version 2\n;; All keys relative to " + std::string(root) +
                "\n\n#arch=win32\n";
        std::snprintf(stamp_, sizeof stamp_, "%lld", static_cast<long long>(std::time(nullptr)));
    }
    HiveText& Key(std::string_view path) {
        std::string escaped;
        for (char c : RegEscaped(path)) {
            // Brackets would end the key name in the file format, so they are escaped after the
            // other escapes.
            if (c == '[' || c == ']') escaped += '\\';
            escaped += c;
        }
        text_ += "\n[" + escaped + "] " + stamp_ + "\n";
        return *this;
    }
    HiveText& Sz(std::string_view name, std::string_view value) {
        return Value(name, "\"" + RegEscaped(value) + "\"");
    }
    HiveText& ExpandSz(std::string_view name, std::string_view value) {
        // "str(2):" marks the value as REG_EXPAND_SZ; a plain quoted string is REG_SZ.
        return Value(name, "str(2):\"" + RegEscaped(value) + "\"");
    }
    const std::string& text() const { return text_; }

  private:
    HiveText& Value(std::string_view name, const std::string& data) {
        text_ += "\"" + RegEscaped(name) + "\"=" + data + "\n";
        return *this;
    }
    std::string text_;
    char stamp_[24];
};

constexpr std::string_view kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::string_view kUserShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// A shell folder of the default prefix: inside its own profile (`profilePart` under
// %USERPROFILE%) or on the host (`host`, reached through Z:).
struct DefaultFolder {
    std::string_view value;
    std::string profilePart;
    std::string host;
};

// Each folder has either a part under the prefix's profile or a host folder; `UserReg` tests
// `host` to pick one.
std::vector<DefaultFolder> DefaultFolders(const HostEnvironment& env) {
    const std::string home = HomeFolder(env);
    auto userDir = [&](std::string_view name, const char* fallback) {
        std::string dir = XdgUserDir(env, name);
        // An XDG user folder that is not configured falls back to the named folder under the home
        // folder.
        return dir.empty() ? home + fallback : dir;
    };
    return {
        {"AppData", "", XdgConfigHome(env)},
        {"Cache", "Local Settings\\Temporary Internet Files", ""},
        {"Cookies", "Cookies", ""},
        {"Desktop", "", userDir("DESKTOP", "/Desktop")},
        {"History", "Local Settings\\History", ""},
        {"Local AppData", "", XdgCacheHome(env)},
        {"Local Settings", "Local Settings", ""},
        {"Personal", "", userDir("DOCUMENTS", "/Documents")},
        // KDE keeps one file per recently used document here, as Windows does in Recent; the
        // whole folder is the program's to empty. Never the home folder itself.
        {"Recent", "", XdgDataHome(env) + "/RecentDocuments"},
        {"Startup", "", XdgConfigHome(env) + "/autostart"},
    };
}

// The machine hive of a fresh prefix describes XP. Its REG_EXPAND_SZ values name %SystemDrive%,
// %ProgramData% and %PUBLIC%, which `PosixSystemFacts` derives from this same hive.
std::string SystemReg() {
    HiveText hive("\\\\Machine");
    hive.Key("Software\\Microsoft\\Windows\\CurrentVersion")
        .Sz("CommonFilesDir", "C:\\Program Files\\Common Files")
        .Sz("ProgramFilesDir", "C:\\Program Files");
    hive.Key(kShellFolders)
        .Sz("Common AppData", "C:\\ProgramData")
        .Sz("Common Documents", "C:\\users\\Public\\Documents");
    hive.Key(kUserShellFolders)
        .ExpandSz("Common AppData", "%ProgramData%")
        .ExpandSz("Common Documents", "%PUBLIC%\\Documents");
    hive.Key("Software\\Microsoft\\Windows NT\\CurrentVersion")
        .Sz("CSDVersion", "Service Pack 3")
        .Sz("CurrentBuildNumber", "2600")
        .Sz("CurrentVersion", "5.1")
        .Sz("ProductName", "Microsoft Windows XP")
        .Sz("SystemRoot", "C:\\windows");
    hive.Key("Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList")
        .ExpandSz("ProfilesDirectory", "%SystemDrive%\\users")
        .ExpandSz("ProgramData", "%SystemDrive%\\ProgramData")
        .ExpandSz("Public", "%SystemDrive%\\users\\Public");
    hive.Key("System\\CurrentControlSet\\Control\\Session Manager\\Environment")
        .ExpandSz("ComSpec", "%SystemRoot%\\system32\\cmd.exe")
        .ExpandSz("PATH", "%SystemRoot%\\system32;%SystemRoot%")
        .ExpandSz("TEMP", "%SystemRoot%\\temp")
        .ExpandSz("TMP", "%SystemRoot%\\temp")
        .ExpandSz("windir", "%SystemRoot%");
    return hive.text();
}

std::string UserReg(const HostEnvironment& env, const std::string& user) {
    std::string tmp = Variable(env, "TMPDIR");
    // TMPDIR counts only when it is an absolute path; otherwise the host's /tmp is used, reached
    // through drive Z:.
    const std::string temp = HostPathToDriveZ(!tmp.empty() && tmp.front() == '/' ? tmp : "/tmp");
    const std::string profile = "C:\\users\\" + user;
    // All three shell-folder sources are filled: Environment for TEMP, "Shell Folders" with final
    // paths, and "User Shell Folders" with %USERPROFILE% references, so every reader finds the
    // same folders.
    HiveText hive("\\\\User\\\\S-1-5-21-0-0-0-1000");
    hive.Key("Environment").Sz("TEMP", temp).Sz("TMP", temp);
    const std::vector<DefaultFolder> folders = DefaultFolders(env);
    hive.Key(kShellFolders);
    for (const DefaultFolder& f : folders)
        hive.Sz(f.value,
                f.host.empty() ? profile + "\\" + f.profilePart : HostPathToDriveZ(f.host));
    hive.Key(kUserShellFolders);
    for (const DefaultFolder& f : folders)
        hive.ExpandSz(
            f.value, f.host.empty() ? "%USERPROFILE%\\" + f.profilePart : HostPathToDriveZ(f.host));
    return hive.text();
}

bool WriteText(const fs::path& path, const std::string& text) {
    // A file that cannot be opened leaves the stream failed, so the check after the flush reports
    // both open and write errors.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    return out.good();
}

// Builds the whole prefix in `root`.
bool BuildPrefix(const fs::path& root, const HostEnvironment& env, std::string& error) {
    const std::string user = HostUserName(env);
    const fs::path profile = root / "drive_c" / "users" / user;
    // Only folders that must exist in the prefix are created; folders on the host are never
    // created here.
    const fs::path folders[] = {
        root / "drive_c" / "windows" / "system32",
        root / "drive_c" / "windows" / "temp",
        root / "drive_c" / "Program Files" / "Common Files",
        root / "drive_c" / "ProgramData",
        root / "drive_c" / "users" / "Public" / "Documents",
        profile / "Cookies",
        profile / "Local Settings" / "Temporary Internet Files",
        profile / "Local Settings" / "History",
        root / "dosdevices",
    };
    std::error_code ec;
    for (const fs::path& folder : folders) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = folder.string() + " lässt sich nicht anlegen: " + ec.message();
            return false;
        }
    }
    // Drive C: links relative to the prefix, so it still works after the rename in
    // `EnsureDefaultPrefix`; Z: links to the host root. Z: is tried only when C: succeeded.
    fs::create_directory_symlink("../drive_c", root / "dosdevices" / "c:", ec);
    if (!ec) fs::create_directory_symlink("/", root / "dosdevices" / "z:", ec);
    if (ec) {
        error = "Die Laufwerke in " + (root / "dosdevices").string() +
                " lassen sich nicht anlegen: " + ec.message();
        return false;
    }
    if (!WriteText(root / "system.reg", SystemReg()) ||
        !WriteText(root / "user.reg", UserReg(env, user)) ||
        !WriteText(root / "userdef.reg", HiveText("\\\\User\\\\.Default").text())) {
        error = "Die Registry-Dateien in " + root.string() + " lassen sich nicht schreiben.";
        return false;
    }
    return true;
}

// Any one of the three marks is enough, so a partly built foreign prefix also counts and is left
// alone.
bool LooksLikePrefix(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path / "drive_c", ec) || fs::exists(path / "dosdevices", ec) ||
           fs::exists(path / "system.reg", ec);
}

}  // namespace

HostEnvironment CurrentHostEnvironment() {
    HostEnvironment env;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text = *entry;
        std::size_t equals = text.find('=');
        // Entries without "=" or with an empty name are skipped; the value is everything after the
        // first "=", so it may itself contain "=".
        if (equals == std::string_view::npos || equals == 0) continue;
        env.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return env;
}

PrefixChoice ChoosePrefix(const HostEnvironment& env) {
    // KEHRWISCH_PREFIX wins over WINEPREFIX; an empty value counts as unset.
    for (const char* name : {"KEHRWISCH_PREFIX", "WINEPREFIX"}) {
        std::string path = Variable(env, name);
        if (path.empty()) continue;
        if (path.front() != '/') {
            char cwd[4096];
            // A relative path is made absolute against the working directory; when getcwd fails it
            // stays relative before normalizing.
            if (::getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
        }
        return {NormalizeHostPath(path), false};
    }
    std::string data = XdgDataHome(env);
    // No data home gives an empty path, still marked as the default prefix.
    return {data.empty() ? "" : data + "/kehrwisch/prefix", true};
}

bool EnsureDefaultPrefix(const std::string& prefixPath, const HostEnvironment& env,
                         std::string& error) {
    const fs::path prefix(prefixPath);
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link still counts as existing, while
    // `LooksLikePrefix` looks through it.
    const fs::file_status status = fs::symlink_status(prefix, ec);
    if (fs::exists(status)) {
        if (LooksLikePrefix(prefix)) return true;  // never touch an existing prefix
        // An empty directory is accepted and replaced by the rename below.
        if (!fs::is_directory(status) || !fs::is_empty(prefix, ec)) {
            error = prefixPath + " gibt es schon, aber es ist kein Wine-Präfix.";
            return false;
        }
    }
    fs::create_directories(prefix.parent_path(), ec);
    if (ec) {
        error = prefix.parent_path().string() + " lässt sich nicht anlegen: " + ec.message();
        return false;
    }
    // Built beside its place and renamed into it: an interrupted start leaves no half prefix.
    std::string pattern = prefixPath + ".new-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` afterwards holds the real folder name.
    if (!::mkdtemp(pattern.data())) {
        error = "Neben " + prefixPath + " lässt sich kein Ordner anlegen.";
        return false;
    }
    const fs::path building(pattern);
    ::chmod(pattern.c_str(), 0755 & ~0022);
    if (!BuildPrefix(building, env, error)) {
        fs::remove_all(building, ec);
        return false;
    }
    // The rename replaces an empty directory at the target, which the check above allows.
    fs::rename(building, prefix, ec);
    if (ec) {
        fs::remove_all(building, ec);
        if (LooksLikePrefix(prefix)) return true;  // another start was quicker
        error = "Der neue Wine-Präfix lässt sich nicht nach " + prefixPath + " verschieben.";
        return false;
    }
    return true;
}

}  // namespace kw::platform
