/*
 * Reads and writes single settings of section kSection through GetConfig and SetConfig, keeping
 * lists in one value joined by "||". Own folders 1 to 4 have a value each, and further folders
 * live in the "NextOwn" list. "OwnFilter" holds one filter per own folder in the same order, so
 * storing a filter resizes that list to the folder count. The plug-in file limit is read without
 * creating a settings file.
 */
#include "config/ConfigKeys.h"

#include <algorithm>
#include <vector>

#include "config/ConfigStore.h"
#include "session/ErrorBox.h"
#include "session/Session.h"

namespace kw {
namespace {

constexpr std::string_view kListSeparator = "||";
constexpr int kFixedOwnFolders = 4;
constexpr std::uint64_t kMegabyte = 1024 * 1024;
constexpr long kDefaultPlugInFileMB = 16;
// A limit beyond a terabyte is no limit but a typing error.
constexpr long kLargestPlugInFileMB = 1024 * 1024;

std::string Get(Session& ctx, std::string_view key) { return GetConfig(ctx, kSection, key); }
void Set(Session& ctx, std::string_view key, std::string_view value) {
    SetConfig(ctx, kSection, key, value);
}

// Split() of the program: "" has no elements, "a||" has two.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    // Example: "a||b" finds the separator at 1, giving "a", then starts at 3, finds none and gives
    // "b". "a||" gives "a" and then "".
    for (std::size_t start = 0;;) {
        std::size_t at = text.find(kListSeparator, start);
        // With at == npos, at - start is huge, and substr clamps it, so the rest of the text is
        // taken.
        items.emplace_back(text.substr(start, at - start));
        if (at == std::string_view::npos) return items;
        start = at + kListSeparator.size();
    }
}

// The inverse of SplitList. No items and a single empty item both give "", which SplitList reads
// back as no element.
std::string JoinList(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += kListSeparator;
        text += items[i];
    }
    return text;
}

// Only 1 to 4 have an "OwnN" value. 0, negatives and 5 upwards are left out.
bool IsFixedOwnFolder(int n) { return n >= 1 && n <= kFixedOwnFolders; }

}  // namespace

std::uint64_t RegValueGetPlugInFileLimit(Session& ctx) {
    // Read like "OwnPluginIni": asking creates no settings file.
    const long megabytes = NumberOfText(GetConfig(ctx, kSection, "MaxPlugInFileMB", true));
    // Example: "2048" gives 2048 * 1048576 = 2147483648 bytes. "0", "-5", text that reads as 0 and
    // "2000000" all fall back to 16 MB.
    const bool sane = megabytes > 0 && megabytes <= kLargestPlugInFileMB;
    // The cast comes before the multiplication, so even the largest limit, 2^40 bytes, is computed
    // in 64 bits.
    return static_cast<std::uint64_t>(sane ? megabytes : kDefaultPlugInFileMB) * kMegabyte;
}

std::string RegValueGetSaveCookie(Session& ctx) { return Get(ctx, "Save_Cookie"); }
void RegValueSetSaveCookie(Session& ctx, std::string_view list) { Set(ctx, "Save_Cookie", list); }
void RegValueClearSaveCookie(Session& ctx) { Set(ctx, "Save_Cookie", ""); }

std::string RegValueGetSaveCookieNN(Session& ctx) { return Get(ctx, "Save_Cookie_NN"); }
void RegValueSetSaveCookieNN(Session& ctx, std::string_view list) {
    Set(ctx, "Save_Cookie_NN", list);
}
void RegValueClearSaveCookieNN(Session& ctx) { Set(ctx, "Save_Cookie_NN", ""); }

std::string RegValueGetNetscape(Session& ctx) { return Get(ctx, "Netscape"); }
void RegValueSetNetscape(Session& ctx, std::string_view folders) { Set(ctx, "Netscape", folders); }
void RegValueClearNetscape(Session& ctx) { Set(ctx, "Netscape", ""); }

void RegValueSetNextOwn(Session& ctx, std::string_view paths) { Set(ctx, "NextOwn", paths); }

std::vector<std::string> RegValueGetNextOwnList(Session& ctx) {
    return SplitList(Get(ctx, "NextOwn"));
}

void RegValueSetNextOwnList(Session& ctx, const std::vector<std::string>& paths) {
    Set(ctx, "NextOwn", JoinList(paths));
}

std::string RegValueGetOwn(Session& ctx, int n) {
    return IsFixedOwnFolder(n) ? Get(ctx, "Own" + std::to_string(n)) : "";
}

void RegValueSetOwn(Session& ctx, int n, std::string_view path) {
    if (IsFixedOwnFolder(n)) Set(ctx, "Own" + std::to_string(n), path);
}

std::string RegValueGetOwnFilter(Session& ctx, int n) {
    std::vector<std::string> filters = SplitList(Get(ctx, "OwnFilter"));
    // n counts from 1. Zero, negatives and indexes past the stored elements give "", as does an
    // empty setting.
    if (n < 1 || static_cast<std::size_t>(n) > filters.size()) return "";
    return filters[static_cast<std::size_t>(n) - 1];
}

void RegValueSetOwnFilter(Session& ctx, int n, std::string_view filter) {
    // An index below 1 is refused with error 9 in a message box, and nothing is stored.
    if (n < 1) {
        ShowErrorBox(ctx, "RegValueSetOwnFilter", 9, "Index außerhalb des gültigen Bereichs");
        return;
    }
    std::vector<std::string> filters = SplitList(Get(ctx, "OwnFilter"));
    const std::size_t folders = kFixedOwnFolders + SplitList(Get(ctx, "NextOwn")).size();
    // The list takes exactly max(folder count, n) elements. New places are filled with "", and
    // elements beyond that count are dropped. Example: 2 paths in NextOwn give 6 folders, and n =
    // 8 gives 8 elements.
    filters.resize(std::max(folders, static_cast<std::size_t>(n)));
    filters[static_cast<std::size_t>(n) - 1] = filter;
    Set(ctx, "OwnFilter", JoinList(filters));
}

std::vector<std::string> RegValueGetOwnFilterList(Session& ctx) {
    return SplitList(Get(ctx, "OwnFilter"));
}

void RegValueSetOwnFilterList(Session& ctx, const std::vector<std::string>& filters) {
    // A list of only empty filters stores "" and clears the setting, rather than a value of bare
    // separators such as "||||".
    const bool anyFilter = std::any_of(filters.begin(), filters.end(),
                                       [](const std::string& filter) { return !filter.empty(); });
    Set(ctx, "OwnFilter", anyFilter ? JoinList(filters) : "");
}

}  // namespace kw
