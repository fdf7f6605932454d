#pragma once
// The POSIX implementation of the platform services over a Wine-layout prefix, and the choice
// and creation of that prefix.

#include <map>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/InternetComponents.h"
#include "platform/Processes.h"
#include "platform/ProgramStarter.h"
#include "platform/RecycleBin.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

namespace kw::platform {

/// A snapshot of the host's environment variables; tests pass their own.
using HostEnvironment = std::map<std::string, std::string>;
HostEnvironment CurrentHostEnvironment();

struct PrefixChoice {
    std::string path;        ///< host path of the prefix directory
    bool isDefault = false;  ///< the program's own prefix that describes the Linux host
};

/// `KEHRWISCH_PREFIX`, else `WINEPREFIX`, else `$XDG_DATA_HOME/kehrwisch/prefix`.
PrefixChoice ChoosePrefix(const HostEnvironment& env);

/// Creates the default prefix when it does not exist yet: its shell folders point through Z:
/// at the user's real folders (XDG user dirs, $XDG_CONFIG_HOME as AppData, $XDG_CACHE_HOME as
/// Local AppData, $TMPDIR or /tmp as temp). Returns false with `error` set when it cannot.
bool EnsureDefaultPrefix(const std::string& prefixPath, const HostEnvironment& env,
                         std::string& error);

/// All services over one prefix.
class PosixPlatform {
  public:
    /// Opens an existing prefix (it must hold drive_c or dosdevices).
    static std::unique_ptr<PosixPlatform> Open(const std::string& prefixPath,
                                               const HostEnvironment& env, std::string& error);
    virtual ~PosixPlatform() = default;

    virtual Registry& registry() = 0;
    virtual FileSystem& files() = 0;
    virtual SystemFacts& system() = 0;
    virtual RecycleBin& recycleBin() = 0;
    virtual Clock& clock() = 0;
    virtual RandomSource& random() = 0;
    virtual Processes& processes() = 0;
    virtual ProgramStarter& programs() = 0;
    virtual InternetComponents& internet() = 0;
    virtual const std::string& prefixPath() const = 0;
};

}  // namespace kw::platform
