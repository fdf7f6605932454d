#pragma once
// The exit step's start of a downloaded update ("start the setup" on this system).

namespace kw {

struct Session;
struct UpdateState;

/// Starts `update.request` (once; it is no longer pending afterwards), after verifying the
/// download's signature once more (it lay in the temp folder meanwhile):
/// - the plug-in setup is the signed plug-in file itself: it replaces "KehrwischPlugIns.ini"
///   in the data folder atomically (the very bytes verified), and the download is removed;
/// - a program setup is handed to the desktop's opener, which starts what the desktop
///   associates with the package.
/// A file that does not verify is deleted and nothing starts; every failure is told (message
/// box or standard error, and the error log).
void StartDownloadedUpdate(Session& ctx, UpdateState& update);

}  // namespace kw
