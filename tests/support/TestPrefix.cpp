/*
 * Builds a Wine-style prefix inside a TempDir: drive_c with the profile folders, dosdevices links,
 * three registry files, and a host environment that points into the temp folder. Host maps C:
 * paths to host paths, and the file helpers build on it. The platform is opened from root and env_
 * on the first platform() call and then kept. session() builds one cached Session over its
 * services, while SessionWith builds a new one on each call with some services replaced.
 */
#include "support/TestPrefix.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace kw::test {
namespace {

const char* kSystemReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win32

[Software\\Microsoft\\Windows\\CurrentVersion] 1700000000
"CommonFilesDir"="C:\\Program Files\\Common Files"
"ProgramFilesDir"="C:\\Program Files"

[Software\\Microsoft\\Windows NT\\CurrentVersion] 1700000000
"CSDVersion"="Service Pack 3"
"CurrentBuildNumber"="2600"
"CurrentVersion"="5.1"
"ProductName"="Microsoft Windows XP"
"SystemRoot"="C:\\windows"

[Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList] 1700000000
"ProfilesDirectory"=str(2):"C:\\users"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders] 1700000000
"Common AppData"="C:\\ProgramData"
"Common Documents"="C:\\users\\Public\\Documents"

[System\\CurrentControlSet\\Control\\Session Manager\\Environment] 1700000000
"ComSpec"="C:\\windows\\system32\\cmd.exe"
"PATH"=str(2):"%SystemRoot%\\system32;%SystemRoot%"
"TEMP"=str(2):"%SystemRoot%\\temp"
"TMP"=str(2):"%SystemRoot%\\temp"
"windir"=str(2):"%SystemRoot%"
)";

const char* kUserReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win32

[Environment] 1700000000
"TEMP"="C:\\users\\tester\\Temp"
"TMP"="C:\\users\\tester\\Temp"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders] 1700000000
"AppData"="C:\\users\\tester\\AppData\\Roaming"
"Cache"="C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCache"
"Cookies"="C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCookies"
"Desktop"="C:\\users\\tester\\Desktop"
"History"="C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\History"
"Local AppData"="C:\\users\\tester\\AppData\\Local"
"Personal"="C:\\users\\tester\\Documents"
"Recent"="C:\\users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Recent"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders] 1700000000
"AppData"=str(2):"%USERPROFILE%\\AppData\\Roaming"
"Cache"=str(2):"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCache"
"Cookies"=str(2):"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCookies"
"Desktop"=str(2):"%USERPROFILE%\\Desktop"
"History"=str(2):"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\History"
"Local AppData"=str(2):"%USERPROFILE%\\AppData\\Local"
"Personal"=str(2):"%USERPROFILE%\\Documents"
"Recent"=str(2):"%USERPROFILE%\\AppData\\Roaming\\Microsoft\\Windows\\Recent"
)";

// Every folder the registry values above name is created, so the shell folders exist on disk.
// Kehrwisch is the program, data and log folder the sessions get.
const char* kUserFolders[] = {
    "windows/system32",
    "windows/temp",
    "Program Files",
    "ProgramData",
    "users/Public/Documents",
    "users/tester/Temp",
    "users/tester/Desktop",
    "users/tester/Documents",
    "users/tester/AppData/Roaming/Microsoft/Windows/Recent",
    "users/tester/AppData/Local/Microsoft/Windows/INetCache",
    "users/tester/AppData/Local/Microsoft/Windows/INetCookies",
    "users/tester/AppData/Local/Microsoft/Windows/History",
    "Kehrwisch",
};

}  // namespace

TestPrefix::TestPrefix() {
    namespace fs = std::filesystem;
    const std::string& r = temp_.path();
    for (const char* folder : kUserFolders) fs::create_directories(r + "/drive_c/" + folder);
    fs::create_directories(r + "/dosdevices");
    // The link target is relative to dosdevices, so c: resolves to <root>/drive_c wherever the
    // temp folder lies. z: maps to the host root.
    fs::create_symlink("../drive_c", r + "/dosdevices/c:");
    fs::create_symlink("/", r + "/dosdevices/z:");
    WriteHostFile(r + "/system.reg", kSystemReg);
    WriteHostFile(r + "/user.reg", kUserReg);
    // userdef.reg gets only the header, with no keys.
    WriteHostFile(r + "/userdef.reg",
                  "WINE REGISTRY Version 2\n;; All keys relative to "
                  "\\\\User\\\\.Default\n\n#arch=win32\n");
    fs::create_directories(r + "/home/.local/share");
    fs::create_directories(r + "/home/.config");
    fs::create_directories(r + "/home/.cache");
    fs::create_directories(r + "/tmp");
    // The home, XDG and temp variables all name folders inside the temp folder, so through them
    // the platform is handed no folder of the real user.
    env_ = {
        {"HOME", r + "/home"},
        {"USER", "tester"},
        {"LOGNAME", "tester"},
        {"XDG_DATA_HOME", r + "/home/.local/share"},
        {"XDG_CONFIG_HOME", r + "/home/.config"},
        {"XDG_CACHE_HOME", r + "/home/.cache"},
        {"TMPDIR", r + "/tmp"},
        {"LANG", "de_DE.UTF-8"},
        {"KEHRWISCH_PREFIX", r},
        // The recycle bin covers the home trash above and no real volume of the machine.
        {"KEHRWISCH_TRASH_MOUNTS", ""},
    };
}

std::string TestPrefix::Host(const std::string& windowsPath) const {
    if (windowsPath.size() < 2 || (windowsPath[0] != 'C' && windowsPath[0] != 'c') ||
        windowsPath[1] != ':')
        throw std::invalid_argument("TestPrefix::Host takes C: paths: " + windowsPath);
    std::string rest = windowsPath.substr(2);
    for (char& c : rest)
        if (c == '\\') c = '/';
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    return root() + "/drive_c" + rest;
}

void TestPrefix::WriteFile(const std::string& windowsPath, const std::string& contents) const {
    WriteHostFile(Host(windowsPath), contents);
}

void TestPrefix::MakeFolder(const std::string& windowsPath) const {
    std::filesystem::create_directories(Host(windowsPath));
}

bool TestPrefix::Exists(const std::string& windowsPath) const {
    return HostExists(Host(windowsPath));
}

void TestPrefix::AddUserReg(const std::string& text) {
    // Rewrites the whole file as its current text, a newline, then the new text.
    WriteHostFile(UserRegPath(), ReadHostFile(UserRegPath()) + "\n" + text);
}

void TestPrefix::AddSystemReg(const std::string& text) {
    WriteHostFile(SystemRegPath(), ReadHostFile(SystemRegPath()) + "\n" + text);
}

platform::PosixPlatform& TestPrefix::platform() {
    // Opened once and cached. A failed open throws and leaves platform_ empty, so the next call
    // tries again.
    if (!platform_) {
        std::string error;
        platform_ = platform::PosixPlatform::Open(root(), env_, error);
        if (!platform_) throw std::runtime_error("cannot open test prefix: " + error);
    }
    return *platform_;
}

// Delegates so the prefix is built first; only the factory is stored afterwards.
TestPrefix::TestPrefix(SessionFactory makeSession) : TestPrefix() {
    makeSession_ = std::move(makeSession);
}

Session& TestPrefix::session() {
    // Built on the first call only, over the real services and the fake user interface. When a
    // factory is present, it decides which kind of Session is made.
    if (!session_) {
        platform::PosixPlatform& p = platform();
        const Services services{p.registry(), p.files(),  p.system(), p.recycleBin(),
                                p.clock(),    p.random(), ui_,        p.internet()};
        session_ = makeSession_ ? makeSession_(services) : std::make_unique<Session>(services);
        session_->programFolder = "C:\\Kehrwisch";
        session_->dataFolder = "C:\\Kehrwisch";
        session_->logs.folder = "C:\\Kehrwisch";
    }
    return *session_;
}

std::unique_ptr<Session> TestPrefix::SessionWith(const ServiceSwaps& swaps) {
    platform::PosixPlatform& p = platform();
    const Services services{swaps.registry ? *swaps.registry : p.registry(),
                            swaps.files ? *swaps.files : p.files(),
                            swaps.system ? *swaps.system : p.system(),
                            swaps.recycleBin ? *swaps.recycleBin : p.recycleBin(),
                            swaps.clock ? *swaps.clock : p.clock(),
                            swaps.random ? *swaps.random : p.random(),
                            swaps.ui ? *swaps.ui : ui_,
                            swaps.internet ? *swaps.internet : p.internet()};
    // Unlike session(), each call builds a new Session and turns the error log on. Null entries in
    // swaps keep the prefix's own service.
    auto session = makeSession_ ? makeSession_(services) : std::make_unique<Session>(services);
    session->programFolder = "C:\\Kehrwisch";
    session->dataFolder = "C:\\Kehrwisch";
    session->logs.folder = "C:\\Kehrwisch";
    session->logs.errorLog = true;
    return session;
}

std::string TestPrefix::ErrorLog() const {
    // The log file in the C:\Kehrwisch log folder that session() and SessionWith set. A missing
    // file reads as empty.
    std::string path = Host("C:\\Kehrwisch\\KehrwischError.log");
    return HostExists(path) ? ReadHostFile(path) : "";
}

}  // namespace kw::test
