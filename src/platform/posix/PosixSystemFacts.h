#pragma once
// Facts about the "Windows" of a prefix: its registry says which Windows it is and where its
// folders are; the host's locale says the language and number format. Nothing is cached: the
// registry may change between calls.

#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"
#include "platform/posix/PosixPlatform.h"

namespace kw::platform {

class PosixSystemFacts : public SystemFacts {
  public:
    PosixSystemFacts(Registry& registry, FileSystem& files, HostEnvironment env);

    /// HKLM\Software\Microsoft\Windows NT\CurrentVersion; Windows 9x when that states no version
    /// and HKLM\Software\Microsoft\Windows\CurrentVersion has a VersionNumber "4.x". Versions
    /// above 6.2 read as 6.2.9200, what GetVersionEx tells a program without a compatibility
    /// manifest. Without any statement: XP (NT 5.1.2600).
    WindowsVersion Version() override;
    std::string WindowsDirectory() override;
    std::string SystemDirectory() override;
    /// HKCU\Environment TEMP, else TMP, expanded; else %USERPROFILE%\Temp when it exists, else
    /// the Windows directory's temp.
    std::string TempPath() override;
    /// The "User Shell Folders" value of the folder, expanded; "" when the value is missing,
    /// except for the folders the shell knows by itself (profile, program files, common
    /// application data, Windows and system directory, common files).
    std::string ShellFolder(int csidl) override;
    std::optional<std::array<std::uint16_t, 4>> FileVersion(std::string_view library) override;
    std::uint32_t UserLcid() override;
    std::string ThousandsSeparator() override;
    std::string DecimalSeparator() override;
    /// The prefix's own variables (USERPROFILE, APPDATA, TEMP, ...), then HKCU\Environment, then
    /// the machine's Session Manager\Environment, then the host's environment.
    std::optional<std::string> Environment(std::string_view name) override;
    /// $HOME, else the password database's home folder, through the path map.
    std::string HomeFolder() override;
    /// Chosen as the default prefix (neither KEHRWISCH_PREFIX nor WINEPREFIX names one).
    bool DescribesHost() override;
    /// $XDG_DATA_HOME/recently-used.xbel through Z:, on the default prefix only.
    std::string RecentFilesList() override;

  private:
    std::optional<std::string> ReadText(RegRoot root, std::string_view key, std::string_view name);
    std::optional<std::uint32_t> ReadNumber(RegRoot root, std::string_view key,
                                            std::string_view name);
    std::string Expand(std::string_view text);
    std::optional<std::string> PrefixVariable(const std::string& upperName);
    std::string UserProfile();
    std::string ProfilesDirectory();
    std::string ProgramData();
    std::string AllUsersProfile();
    std::string ProgramFiles();
    std::string CommonAppData();
    std::string UserShellFolder(RegRoot root, std::string_view value);
    std::string UserFolder(int csidl, std::string_view value, std::string_view vistaDefault,
                           std::string_view xpDefault);
    std::string HostVariable(const std::string& name) const;

    Registry& registry_;
    FileSystem& files_;
    HostEnvironment env_;
    int expansionDepth_ = 0;  // folder values may name variables that name folders
};

}  // namespace kw::platform
