// Facts about the system: its folders, the Windows family, library versions and the language.
#include <array>
#include <optional>
#include <vector>

#include "config/FolderText.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "session/Session.h"

namespace kw {
namespace {

constexpr std::string_view kSessionEnvironment =
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// Keeps the text before the first NUL; without a NUL, find gives npos and the whole text stays.
std::string UpToNul(std::string text) { return text.substr(0, text.find('\0')); }

// Splits a dotted version into numbers, keeping only the digits of each part: "4.70" gives {4,
// 70}, and an empty part gives 0. The last part ends at npos, which substr clamps to the text's
// end.
std::vector<long> VersionParts(std::string_view version) {
    std::vector<long> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = version.find('.', start);
        std::string_view part = version.substr(start, dot - start);
        long number = 0;
        for (char c : part)
            if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
        parts.push_back(number);
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

std::string GetWindowsDir(Session& ctx) {
    std::string dir = UpToNul(ctx.services.system.WindowsDirectory());
    // Only one trailing backslash goes, so "C:\" becomes "C:".
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

std::string GetSystemDir(Session& ctx) {
    std::string dir = UpToNul(ctx.services.system.SystemDirectory());
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

std::string GetTempDir(Session& ctx) { return UpToNul(ctx.services.system.TempPath()); }

std::string GetSystemTempFolder(Session& ctx) {
    std::string folder = RegValueText(ctx, RegRoot::LocalMachine, kSessionEnvironment, "TEMP");
    // TMP is read only when TEMP gives the empty text.
    if (folder.empty())
        folder = RegValueText(ctx, RegRoot::LocalMachine, kSessionEnvironment, "TMP");
    constexpr std::string_view kSystemRoot = "%SystemRoot%";
    // Only the first "%SystemRoot%" is replaced, and the match is case-sensitive.
    std::size_t at = folder.find(kSystemRoot);
    if (at != std::string::npos) folder.replace(at, kSystemRoot.size(), GetWindowsDir(ctx));
    return folder;
}

std::string GetWindowsVersionName(Session& ctx) {
    platform::WindowsVersion v = ctx.services.system.Version();
    // Platform 1 is the 9x family and 2 the NT family; any other gives "Failed". A 5.x with a
    // minor above 1, and any major above 6, give the empty text.
    if (v.platformId == 1) return "Win9x";
    if (v.platformId != 2) return "Failed";
    switch (v.major) {
        case 3:
            return "WinNT3.51";
        case 4:
            return "WinNT4.0";
        case 5:
            return v.minor == 0 ? "Win2000" : v.minor == 1 ? "XP" : "";
        case 6:
            return "Vista";
        default:
            return "";
    }
}

std::string GetShellVersion(Session& ctx) {
    auto version = ctx.services.system.FileVersion("shell32.dll");
    if (!version) return "keine VersionsInfo";
    return std::to_string((*version)[0]) + "." + std::to_string((*version)[1]);
}

bool IsRecycleBinSupported(Session& ctx) {
    std::string version = GetShellVersion(ctx);
    // Without version info the recycle bin is taken as supported.
    if (version == "keine VersionsInfo") return true;
    std::vector<long> have = VersionParts(version);
    std::vector<long> needed = VersionParts("4.70");
    // The first differing part decides: "4.71" and "5.0" pass, while "4.0" and "4.70" itself do
    // not, since equal parts fall through to false.
    for (std::size_t i = 0; i < have.size() && i < needed.size(); ++i)
        if (have[i] != needed[i]) return have[i] > needed[i];
    return false;
}

std::string GetFileVersionText(Session& ctx, std::string_view library) {
    auto version = ctx.services.system.FileVersion(library);
    if (!version) return "Keine Information";
    return std::to_string((*version)[0]) + "." + std::to_string((*version)[1]) + "." +
           std::to_string((*version)[2]);
}

std::string GetUserLanguageId(Session& ctx) {
    // The low ten bits of the locale number are its primary language: 0x0407 & 0x3FF gives 7.
    return std::to_string(ctx.services.system.UserLcid() & 0x3FF);
}

}  // namespace kw
