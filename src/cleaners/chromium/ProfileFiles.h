#pragma once
// What the cleaner reads from the JSON files of a Chromium user-data folder and profile: the
// profiles `Local State` names, a profile's own name in `Preferences`, and the addresses of the
// bookmarks in `Bookmarks`. Each reader takes any bytes: damaged text gives std::nullopt (or
// nothing), never an exception.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::chromium {

/// A profile that `Local State` lists: its folder name inside the user-data folder and the name
/// the browser shows for it ("" when none is given).
struct NamedProfile {
    std::string folder;
    std::string name;

    bool operator==(const NamedProfile&) const = default;
};

/// The profiles of `profile.info_cache`, in the order of their folder names. Folder names that
/// could leave the user-data folder (empty, ".", "..", holding "/" or "\") are left out.
/// std::nullopt when the text is no JSON object; an empty list when it names no profile.
std::optional<std::vector<NamedProfile>> ProfilesOfLocalState(std::string_view json);

/// The profile's own name (`profile.name`) of a `Preferences` text; "" when there is none.
std::string ProfileNameOfPreferences(std::string_view json);

/// Every "url" of the nodes of type "url" in the `Bookmarks` text, folders searched to any
/// depth; std::nullopt when the text is no JSON object.
std::optional<std::vector<std::string>> BookmarkUrls(std::string_view json);

/// Whether a folder name stays inside its parent folder.
bool IsPlainFolderName(std::string_view name);

}  // namespace kw::chromium
