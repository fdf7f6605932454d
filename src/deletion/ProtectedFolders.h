#pragma once
// The folders no run may empty without an include filter, compared as the host folders they
// are: `C:\users\me\.`, `C:/users/me`, `...\Documents\..`, a `Z:` path or a link to the folder
// all name `C:\users\me`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace kw {

struct Session;

/// The protected folders as they are at the moment of construction: the Windows and system
/// folders, the special folders "ProgramFilesDir", "AppData", "Personal", "Local Settings",
/// "AllUsersAppData" and "Desktop", the root of the Windows drive, the user's profile, and of
/// the host its root and the user's home.
class ProtectedFolders {
  public:
    explicit ProtectedFolders(Session& ctx);

    /// Whether `folder` is one of them, by what it leads to on the host; a folder that leads
    /// nowhere is compared by its text. Subfolders of protected folders are not protected.
    bool Contains(std::string_view folder) const;

  private:
    Session& ctx_;
    std::string windowsDirectory_;
    std::vector<std::string> texts_;  ///< upper-cased, with a trailing backslash
    std::vector<platform::EntryIdentity> identities_;
};

/// `IsSystemFolder`: whether `folder` is a protected folder now.
bool IsSystemFolder(Session& ctx, std::string_view folder);

}  // namespace kw
