/*
 * Each construction takes a snapshot of the protected folders: the Windows and system folders,
 * special folders looked up by name, the Windows drive root, "/" and the host home. Each one is
 * stored as an upper-cased text key ending in a backslash and, when the file service can resolve
 * it, also as an entry identity. Contains compares identities and falls back to the text keys only
 * when the queried path resolves to nothing. IsSystemFolder builds a new set on every call.
 */
#include "deletion/ProtectedFolders.h"

#include <algorithm>
#include <array>

#include "config/SpecialFolders.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

std::string TextKey(std::string_view folder) {
    std::string key = UpperCase(folder);
    // With this, "C:\WINDOWS" and "c:\windows\" produce the same key.
    if (key.empty() || key.back() != '\\') key += '\\';
    return key;
}

}  // namespace

ProtectedFolders::ProtectedFolders(Session& ctx)
    : ctx_(ctx), windowsDirectory_(GetWindowsDir(ctx)) {
    platform::SystemFacts& system = ctx.services.system;
    std::vector<std::string> folders = {windowsDirectory_, GetSystemDir(ctx)};
    static constexpr std::array kSpecialFolders = {"ProgramFilesDir", "AppData",         "Personal",
                                                   "Local Settings",  "AllUsersAppData", "Desktop",
                                                   "UserProfileDir"};
    for (const char* name : kSpecialFolders) folders.push_back(LookUpSpecialFolder(ctx, name));
    // The host's root (Z:\ on every prefix) and the user's home, whose hidden folders hold the
    // whole desktop's settings, are as precious as C:\.
    folders.push_back(windowsDirectory_.substr(0, 3));
    folders.push_back("/");
    folders.push_back(system.HomeFolder());
    for (const std::string& folder : folders) {
        // A special folder that was not found comes back empty and is skipped. A folder with no
        // identity can still match by its text.
        if (folder.empty()) continue;
        texts_.push_back(TextKey(folder));
        if (auto identity = ctx.services.files.IdentityOf(folder)) identities_.push_back(*identity);
    }
}

bool ProtectedFolders::Contains(std::string_view folder) const {
    if (folder.empty()) return false;
    // "C" and "C:" stand for the Windows drive.
    if (folder.size() <= 3 && windowsDirectory_.size() >= folder.size() &&
        EqualsIgnoreCase(folder, std::string_view(windowsDirectory_).substr(0, folder.size())))
        return true;
    // Once the path resolves, only its identity decides; text comparison is never tried for it.
    if (const auto identity = ctx_.services.files.IdentityOf(folder))
        return std::find(identities_.begin(), identities_.end(), *identity) != identities_.end();
    return std::find(texts_.begin(), texts_.end(), TextKey(folder)) != texts_.end();
}

bool IsSystemFolder(Session& ctx, std::string_view folder) {
    return ProtectedFolders(ctx).Contains(folder);
}

}  // namespace kw
