#pragma once
// File versions of Windows' own libraries as the Windows version of a prefix implies them. A
// prefix's DLLs are Wine's and carry Wine's numbers, which say nothing about which Windows the
// prefix stands for; the program asks these versions to tell the Windows it runs on.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/SystemFacts.h"

namespace kw::platform {

using FileVersionNumber = std::array<std::uint16_t, 4>;

/// Versions reported:
/// - shell32.dll: what that Windows shipped. 95: 4.0.950, 98: 4.72.3110, ME: 5.0.3000,
///   NT 3.x/4.0/5.0: major.minor.build of the system, XP and Server 2003 (NT 5.1, 5.2):
///   6.0.build, NT 6 and later: major.minor.build of the system.
/// - wininet.dll: the Internet Explorer version the registry states (`ieVersion`, "8.0.6001.18702";
///   Internet Explorer 10 and later state it as svcVersion), else the version that Windows
///   shipped: 8.0 on XP and later, 5.0 on 2000 and ME, 4.72 on 98, 4.70 on 95 and NT 4.0.
/// - any other library: no version information.
std::optional<FileVersionNumber> ReportedLibraryVersion(std::string_view library,
                                                        const WindowsVersion& windows,
                                                        std::string_view ieVersion);

/// Up to four dot-separated numbers ("6.1.7601" -> 6, 1, 7601, 0); nothing when the text does not
/// start with a number.
std::optional<FileVersionNumber> ParseVersionText(std::string_view text);

}  // namespace kw::platform
