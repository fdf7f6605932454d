/*
 * Reads the cookie entries out of the Internet Explorer URL cache and names them in the form the
 * keep list compares against. The same names fill the keep list window through the source returned
 * at the end. Each call to CookieEntries walks the whole cache anew and then filters it.
 */
#include "cleaners/UrlCacheCookies.h"

#include <algorithm>

#include "cleaners/CookieKeepList.h"
#include "session/Session.h"

namespace kw {

std::vector<platform::UrlCacheEntry> CookieEntries(Session& session) {
    std::vector<platform::UrlCacheEntry> cookies = session.services.internet.urlCache().Entries();
    // Entries whose type lacks the cookie bit are dropped; the rest keep their walk order.
    std::erase_if(cookies, [](const platform::UrlCacheEntry& entry) {
        return !(entry.type & platform::kCookieCacheEntry);
    });
    return cookies;
}

std::string CookieName(const platform::UrlCacheEntry& entry) {
    const std::string& name = entry.sourceUrlName;
    // Only one slash goes: "a/b//" becomes "a/b/".
    return name.ends_with('/') ? name.substr(0, name.size() - 1) : name;
}

std::string CookieFileName(const platform::UrlCacheEntry& entry) {
    const std::size_t slash = entry.localFileName.rfind('\\');
    return slash == std::string::npos ? entry.localFileName : entry.localFileName.substr(slash + 1);
}

bool IsKept(const std::vector<std::string>& kept, const platform::UrlCacheEntry& entry) {
    return std::find(kept.begin(), kept.end(), CookieName(entry)) != kept.end();
}

namespace {

void AddUrlCacheCookies(Session& ctx, CheckList& list) {
    for (const platform::UrlCacheEntry& cookie : CookieEntries(ctx))
        list.AddUnlessHeld(CookieName(cookie), false);
}

}  // namespace

const CookieListSource& UrlCacheCookieList() {
    // Built on the first call; every caller shares this one object.
    static const CookieListSource source{.setting = kKeepListIE,
                                         .sizeKey = "IE_Window",
                                         .starControl = "cookies_auslassen",
                                         .addFound = &AddUrlCacheCookies};
    return source;
}

}  // namespace kw
