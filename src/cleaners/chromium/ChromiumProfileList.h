#pragma once
// The profile window of the Chromium family: the shared profile window over every profile that
// `FindChromiumProfiles` finds (each browser's, on the host and in the prefix) and the setting
// "Chromium" that holds the chosen ones.

#include "cleaners/ProfileListWindow.h"

namespace kw {

/// Where the Chromium family's profiles are found and chosen: the items are the profile folders
/// as Windows paths, stored as "folder;;folder;;".
const ProfileListSource& ChromiumProfileList();

}  // namespace kw
