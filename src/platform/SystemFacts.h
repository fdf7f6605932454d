#pragma once
// Facts about the "Windows" the program runs on: on POSIX, the prefix's registry and the host.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw::platform {

/// GetVersionEx: platform 1 = Windows 9x, 2 = NT.
struct WindowsVersion {
    std::uint32_t platformId = 2;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    bool operator==(const WindowsVersion&) const = default;
};

class SystemFacts {
  public:
    virtual ~SystemFacts() = default;

    virtual WindowsVersion Version() = 0;
    /// GetWindowsDirectory / GetSystemDirectory: no trailing backslash.
    virtual std::string WindowsDirectory() = 0;
    virtual std::string SystemDirectory() = 0;
    /// GetTempPath: the user's temp folder with a trailing backslash.
    virtual std::string TempPath() = 0;
    /// The path of a shell special folder (CSIDL), as the shell would give it; "" when the shell
    /// knows none (virtual folders such as the recycle bin, unknown numbers).
    virtual std::string ShellFolder(int csidl) = 0;
    /// The file version (major, minor, build, revision) of a system library such as
    /// "shell32.dll", or nothing when it has no version information.
    virtual std::optional<std::array<std::uint16_t, 4>> FileVersion(std::string_view library) = 0;
    /// GetUserDefaultLCID.
    virtual std::uint32_t UserLcid() = 0;
    /// The user's thousands and decimal separators (German ones where the locale gives none).
    virtual std::string ThousandsSeparator() = 0;
    virtual std::string DecimalSeparator() = 0;
    /// An environment variable as Windows programs of the prefix see it (case-insensitive name).
    virtual std::optional<std::string> Environment(std::string_view name) = 0;
    /// The user's own home folder on the host, as a Windows path; "" where there is none. Not
    /// the prefix's profile: the host's, whose hidden folders hold the whole desktop's settings.
    virtual std::string HomeFolder() = 0;
    /// Whether this "Windows" is the program's own default prefix, which describes the Linux host:
    /// only then are the host's own program folders (the home's dot folders) this user's too.
    virtual bool DescribesHost() { return false; }
    /// The desktop's list of recently used files (a freedesktop.org XBEL file) that stands for
    /// the shell's list of recent documents, as a Windows path; "" where the shell keeps its list
    /// in the registry alone (every prefix but the default one, which describes the host).
    virtual std::string RecentFilesList() { return ""; }
};

}  // namespace kw::platform
