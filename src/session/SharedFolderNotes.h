#pragma once
// What a run left in folders that all users share (/tmp), and why: the user is told once at the
// run's end, so that a count below what `ls` shows surprises nobody.

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace kw {

struct Session;

/// Why an entry of a shared folder stays.
enum class SharedEntryKept { OtherUser = 0, InUse = 1, Recent = 2 };

/// The entries left in shared folders during one run, by the folder the walk started in. An
/// entry met by several actions counts once; a folder that holds a noted entry is none of its own.
struct SharedFolderNotes {
    struct Left {
        std::array<std::set<std::string>, 3> entries;  ///< by SharedEntryKept
        long recentHours = 0;                          ///< the age a recent entry is below
    };
    std::map<std::string, Left> byFolder;
};

/// Notes an entry (its path) of the shared folder `folder` that stays for `why`.
void NoteSharedEntryKept(Session& ctx, const std::string& folder, SharedEntryKept why,
                         std::string path, long recentHours);

/// One error-log line and one line of the report (and so of the run log; in a preview, of the
/// preview list) per shared folder that kept something in this run, with the numbers and their
/// reasons; then forgets them.
void TellSharedEntriesKept(Session& ctx);

}  // namespace kw
