/*
 * Splits the stored Netscape/Mozilla keep list into exact "host - name" entries and whole-host
 * entries. These are then matched either one cookie at a time or as an SQL condition over a
 * database table.
 */
#include "cleaners/CookieKeepList.h"

#include <algorithm>

#include "config/StoredList.h"

namespace kw {

bool KeepListActive(Session& ctx, std::string_view setting) {
    return !ReadStoredList(ctx, setting).empty();
}

std::string CookieKey(std::string_view host, std::string_view name) {
    std::string key(host);
    key += " - ";
    key += name;
    return key;
}

CookieKeepRules::CookieKeepRules(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const std::size_t cut = entry.find(" - ");
        // An entry keeps a whole host only when its part after the first " - " is exactly "*": "b
        // - *" stores host "b", and every other entry stays an exact cookie key.
        if (cut != std::string::npos && std::string_view(entry).substr(cut + 3) == "*")
            hosts_.push_back(entry.substr(0, cut));
        else
            cookies_.push_back(entry);
    }
}

CookieKeepRules CookieKeepRules::Read(Session& ctx) {
    return CookieKeepRules(ReadStoredList(ctx, kKeepListNN));
}

bool CookieKeepRules::Keeps(std::string_view host, std::string_view name) const {
    if (std::find(hosts_.begin(), hosts_.end(), host) != hosts_.end()) return true;
    const std::string key = CookieKey(host, name);
    return std::find(cookies_.begin(), cookies_.end(), key) != cookies_.end();
}

std::string CookieKeepRules::SqlCondition(std::string_view hostColumn, std::string_view nameColumn,
                                          std::vector<std::string>& params) const {
    if (Empty()) return "";
    auto placeholders = [&params](const std::vector<std::string>& values) {
        std::string list;
        for (const std::string& value : values) {
            list += list.empty() ? "?" : ", ?";
            params.push_back(value);
        }
        return list;
    };
    const std::string host(hostColumn);
    std::string kept;
    // With cookies ["a - x"] and hosts ["b"], the result is NOT (h || ' - ' || n IN (?) OR h IN
    // (?)) for columns h and n, and params gains "a - x" then "b", in placeholder order.
    if (!cookies_.empty())
        kept = host + " || ' - ' || " + std::string(nameColumn) + " IN (" + placeholders(cookies_) +
               ")";
    if (!hosts_.empty())
        kept += (kept.empty() ? "" : " OR ") + host + " IN (" + placeholders(hosts_) + ")";
    return "NOT (" + kept + ")";
}

}  // namespace kw
