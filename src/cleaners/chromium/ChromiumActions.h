#pragma once
// The seven actions of the Chromium-family cleaner on one profile. Each announces itself,
// works, reports its count and sizes, and returns its count (in a preview: what the run would
// delete).

#include <array>
#include <string>
#include <string_view>

#include "cleaners/CookieKeepList.h"
#include "cleaners/chromium/ChromiumDatabase.h"
#include "cleaners/chromium/ChromiumProfiles.h"

namespace kw {

struct Session;

namespace chromium {

/// The boxes of the category, by their index (from 1), and their action codes.
enum Box { Cookies = 1, Cache, History, Typed, Downloads, Forms, Sessions };
inline constexpr int kBoxCount = 7;
inline constexpr std::string_view kCodes[kBoxCount] = {"CRCO", "CRCA", "CRV", "CRU",
                                                       "CRD",  "CRAC", "CRS"};

/// The cookie databases of a profile: Windows Chrome moved them into "Network"; the Linux builds
/// keep them in the profile.
inline constexpr std::string_view kCookieFiles[] = {"Network\\Cookies", "Cookies"};

/// Which actions a run wants.
struct Flags {
    std::array<bool, kBoxCount> chosen{};

    bool operator[](Box box) const { return chosen[box - 1]; }
    void Set(Box box, bool on) { chosen[box - 1] = on; }
    bool Any() const;
    static Flags All();
};

/// One profile of the run, as every action sees it.
struct ProfileRun {
    const ChromiumProfile& profile;
    const Flags& flags;
    const CookieKeepRules& keep;
    ProfileDatabases& databases;
    std::string_view pictureArray;  ///< where the done marks of the boxes go

    std::string File(std::string_view name) const;
};

/// The keep list of setting "Save_Cookie_CR".
CookieKeepRules ReadChromiumKeepList(Session& ctx);

double ClearCookies(Session& ctx, ProfileRun& run);
double ClearCache(Session& ctx, ProfileRun& run);
/// With the typed-address action in the same run, the typed pages are left to it.
double ClearHistory(Session& ctx, ProfileRun& run);
double ClearTyped(Session& ctx, ProfileRun& run);
double ClearDownloads(Session& ctx, ProfileRun& run);
double ClearForms(Session& ctx, ProfileRun& run);
double ClearSessions(Session& ctx, ProfileRun& run);

/// The databases of a profile that a running browser holds locked; the first one found, "" when
/// none.
std::string LockedDatabase(Session& ctx, const ChromiumProfile& profile);

}  // namespace chromium
}  // namespace kw
