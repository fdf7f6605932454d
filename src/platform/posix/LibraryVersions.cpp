/*
 * Works out the version numbers a Windows program is told for shell32.dll and wininet.dll. They
 * come from the emulated Windows version and, for wininet, from a stated Internet Explorer version
 * that ParseVersionText reads.
 */
#include "platform/posix/LibraryVersions.h"

#include "text/CaseFold.h"

namespace kw::platform {
namespace {

// Clamps to 0xFFFF because each part of a file version is 16 bits: 70000 becomes 65535.
std::uint16_t Number(std::uint32_t value) {
    return static_cast<std::uint16_t>(value > 0xFFFF ? 0xFFFF : value);
}

FileVersionNumber ShellVersion(const WindowsVersion& w) {
    if (w.platformId == 1) {
        if (w.minor >= 90) return {5, 0, 3000, 0};
        if (w.minor >= 10) return {4, 72, 3110, 0};
        return {4, 0, 950, 0};
    }
    if (w.major == 5 && w.minor >= 1) return {6, 0, Number(w.build), 0};
    // Platforms other than 1 at 5.0 or below, or above 5, report their own version: 6.1.7601 gives
    // 6.1.7601.0.
    return {Number(w.major), Number(w.minor), Number(w.build), 0};
}

FileVersionNumber ShippedInternetVersion(const WindowsVersion& w) {
    if (w.platformId == 1) {
        if (w.minor >= 90) return {5, 0, 0, 0};
        if (w.minor >= 10) return {4, 72, 0, 0};
        return {4, 70, 0, 0};
    }
    if (w.major > 5 || (w.major == 5 && w.minor >= 1)) return {8, 0, 0, 0};
    if (w.major == 5) return {5, 0, 0, 0};
    return {4, 70, 0, 0};
}

}  // namespace

std::optional<FileVersionNumber> ParseVersionText(std::string_view text) {
    FileVersionNumber version{};
    std::size_t part = 0, i = 0;
    while (part < version.size()) {
        std::size_t start = i;
        std::uint32_t value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= 0xFFFF)
            value = value * 10 + static_cast<std::uint32_t>(text[i++] - '0');
        if (i == start) break;
        version[part++] = Number(value);
        if (i >= text.size() || text[i] != '.') break;
        ++i;
    }
    if (part == 0) return std::nullopt;
    return version;
}

std::optional<FileVersionNumber> ReportedLibraryVersion(std::string_view library,
                                                        const WindowsVersion& windows,
                                                        std::string_view ieVersion) {
    std::size_t slash = library.find_last_of("\\/");
    const std::string name =
        FoldCase(slash == std::string_view::npos ? library : library.substr(slash + 1));
    if (name == "SHELL32.DLL") return ShellVersion(windows);
    if (name == "WININET.DLL") {
        // An empty or unreadable stated version falls back to the one shipped with the Windows
        // version.
        if (auto stated = ParseVersionText(ieVersion)) return stated;
        return ShippedInternetVersion(windows);
    }
    return std::nullopt;
}

}  // namespace kw::platform
