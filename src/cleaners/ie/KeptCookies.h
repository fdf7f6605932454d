#pragma once
// The Internet Explorer keep list as the cookie action applies it to the cookie folder.

#include <string>

namespace kw {

struct Session;

/// `GetKeptCookieFilter`: ">" and the file name of every kept cookie entry of the URL cache,
/// joined with "|": the exclusion filter that spares their files; "" when no cookie is kept.
std::string GetKeptCookieFilter(Session& session);

}  // namespace kw
