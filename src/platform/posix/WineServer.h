#pragma once
// Whether a wineserver runs for a prefix. A running server holds the registry in memory and
// writes it back over the hive files, so edits made to the files meanwhile would be lost.

#include <string>
#include <vector>

namespace kw::platform {

struct WineServerState {
    bool running = false;
    long pid = 0;           ///< the server's process id; 0 when the lock cannot tell
    std::string serverDir;  ///< the server directory whose lock is held
};

/// The folders Wine puts its server directories in, in the order it tries them: `$TMPDIR`
/// (Debian's Wine) when it is an absolute path, then /tmp.
std::vector<std::string> WineTempFolders(const std::string& tmpdir);

/// Looks for the server of `prefixPath` where Wine puts it, in each of `tempFolders`:
/// `<temp>/.wine-<uid>/server-<dev>-<ino>` (upstream) and `<temp>/<name>/server-<dev>-<ino>` with
/// <name> read from the prefix's `wineserver` file (Debian); and `<prefix>/.wineserver/server-
/// <dev>-<ino>` (Android). A server runs when it holds the write lock on byte 0 of `lock` there;
/// where the file system has no locks, when `socket` exists. Wherever its folder is, a
/// `wineserver` process of this user that works in a folder named `server-<dev>-<ino>` of the
/// prefix runs too (/proc/<pid>/cwd): the sure sign.
WineServerState FindWineServer(const std::string& prefixPath,
                               const std::vector<std::string>& tempFolders);

}  // namespace kw::platform
