/*
 * Connects the shared profile window to the Chromium family. The chosen folders are read from and
 * written back to the stored list "Chromium", the found profiles are offered by their folder, and
 * a folder counts as present when it exists.
 */
#include "cleaners/chromium/ChromiumProfileList.h"

#include <algorithm>

#include "cleaners/chromium/ChromiumProfiles.h"
#include "config/StoredList.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

std::vector<std::string> Chosen(Session& ctx) {
    return ReadStoredList(ctx, chromium::kChosenChromiumProfiles);
}

/// A folder is listed once, whatever its spelling; "Profile 1" is not held by "Profile 10".
void AddFound(Session& ctx, std::vector<std::string>& list) {
    for (const chromium::ChromiumProfile& profile : chromium::FindChromiumProfiles(ctx)) {
        // Whole strings are compared without regard to case, so "Profile 1" and "Profile 10" stay
        // apart. An entry already in the list keeps its spelling.
        const bool held = std::any_of(list.begin(), list.end(), [&](const std::string& item) {
            return EqualsIgnoreCase(item, profile.folder);
        });
        if (!held) list.push_back(profile.folder);
    }
}

void Store(Session& ctx, const std::vector<std::string>& profiles) {
    StoreList(ctx, chromium::kChosenChromiumProfiles, profiles);
}

bool Exists(Session& ctx, std::string_view folder) { return FolderExists(ctx, folder); }

}  // namespace

const ProfileListSource& ChromiumProfileList() {
    static const ProfileListSource source{.titleMessage = msg::kChromiumProfileWindowTitle,
                                          .chosen = &Chosen,
                                          .addFound = &AddFound,
                                          .store = &Store,
                                          .exists = &Exists};
    return source;
}

}  // namespace kw
