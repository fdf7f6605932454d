#pragma once
// The cookie keep list of the Chromium family (setting "Save_Cookie_CR"): the shared keep-list
// window over the cookies of the profiles a run cleans.

#include "cleaners/CookieListWindow.h"

namespace kw {

/// Lists each cookie as "host - name" (the values are encrypted and never needed), the host
/// without the leading "." that Chromium gives a domain cookie: an entry keeps the cookie with or
/// without it, and a stored entry with it holds the cookie too.
const CookieListSource& ChromiumCookieList();

}  // namespace kw
