// The JSON readers of a Chromium user-data folder (Local State, Preferences, Bookmarks): any
// bytes, no exception and no crash; every profile named stays inside its folder, and every name
// and address read is a part of the input's length at most.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "cleaners/chromium/ProfileFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto profiles = kw::chromium::ProfilesOfLocalState(text)) {
        for (const kw::chromium::NamedProfile& profile : *profiles) {
            KW_FUZZ_CHECK(kw::chromium::IsPlainFolderName(profile.folder));
            KW_FUZZ_CHECK(profile.folder.size() + profile.name.size() <= text.size());
        }
    }
    KW_FUZZ_CHECK(kw::chromium::ProfileNameOfPreferences(text).size() <= text.size());
    if (const auto urls = kw::chromium::BookmarkUrls(text))
        for (const std::string& url : *urls)
            KW_FUZZ_CHECK(!url.empty() && url.size() <= text.size());
    return 0;
}
