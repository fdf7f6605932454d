/*
 * Builds the cookie exclusion filter by matching the URL cache's cookie entries against the stored
 * IE keep list.
 */
#include "cleaners/ie/KeptCookies.h"

#include "cleaners/CookieKeepList.h"
#include "cleaners/UrlCacheCookies.h"
#include "config/StoredList.h"

namespace kw {

std::string GetKeptCookieFilter(Session& session) {
    const std::vector<std::string> kept = ReadStoredList(session, kKeepListIE);
    std::string filter;
    if (kept.empty()) return filter;
    for (const platform::UrlCacheEntry& entry : CookieEntries(session)) {
        if (!IsKept(kept, entry)) continue;
        // Two kept files give ">a|>b": the separator goes only between entries.
        if (!filter.empty()) filter += '|';
        filter += '>' + CookieFileName(entry);
    }
    return filter;
}

}  // namespace kw
