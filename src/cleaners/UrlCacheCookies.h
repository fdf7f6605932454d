#pragma once
// The cookies of Internet Explorer as its URL cache holds them: what the cookie action spares and
// deletes, and what the list window of the keep list offers.

#include <string>
#include <vector>

#include "cleaners/CookieListWindow.h"
#include "platform/InternetComponents.h"

namespace kw {

struct Session;

/// The cookie entries of the URL cache (type bit COOKIE_CACHE_ENTRY), in walk order.
std::vector<platform::UrlCacheEntry> CookieEntries(Session& session);
/// The source name without one trailing "/": the form the keep list stores.
std::string CookieName(const platform::UrlCacheEntry& entry);
/// The part of the local file name after its last "\".
std::string CookieFileName(const platform::UrlCacheEntry& entry);
/// Whether `kept` holds the entry's cookie name (exact case).
bool IsKept(const std::vector<std::string>& kept, const platform::UrlCacheEntry& entry);

/// The keep list of these cookies (setting "Save_Cookie", the cookie names), listing the cookie
/// entries of the URL cache.
const CookieListSource& UrlCacheCookieList();

}  // namespace kw
