#pragma once
// Whether a wineserver runs for a prefix. A running server holds the registry in memory and
// writes it back over the hive files, so edits made to the files meanwhile would be lost.

#include <string>

namespace kw::platform {

struct WineServerState {
    bool running = false;
    long pid = 0;           ///< the server's process id; 0 when the lock cannot tell
    std::string serverDir;  ///< the server directory whose lock is held
};

/// Looks for the server of `prefixPath` where Wine puts it: `<tmpBase>/.wine-<uid>/server-<dev>-
/// <ino>` (upstream), `<tmpBase>/<name>/server-<dev>-<ino>` with <name> read from the prefix's
/// `wineserver` file (Debian), and `<prefix>/.wineserver/server-<dev>-<ino>` (Android). A server
/// runs when it holds the write lock on byte 0 of `lock` there; where the file system has no
/// locks, when `socket` exists. `tmpBase` is "/tmp" except in tests.
WineServerState FindWineServer(const std::string& prefixPath, const std::string& tmpBase = "/tmp");

}  // namespace kw::platform
