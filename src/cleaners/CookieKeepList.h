#pragma once
// The keep lists: cookies that the cookie actions must not delete.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

/// Settings of the two lists: Internet Explorer cookie names, and "host - name" entries of the
/// Netscape/Mozilla family where "host - *" keeps every cookie of that host.
inline constexpr std::string_view kKeepListIE = "Save_Cookie";
inline constexpr std::string_view kKeepListNN = "Save_Cookie_NN";

/// Whether a list holds anything (the main window shows its star then).
bool KeepListActive(Session& ctx, std::string_view setting);

/// The Netscape/Mozilla list, ready for matching. Entries compare with exact case.
class CookieKeepRules {
  public:
    explicit CookieKeepRules(const std::vector<std::string>& entries);
    static CookieKeepRules Read(Session& ctx);

    /// The cookie is kept when "host - name" is an entry, or "host - *" is.
    bool Keeps(std::string_view host, std::string_view name) const;
    bool Empty() const { return cookies_.empty() && hosts_.empty(); }
    std::size_t EntryCount() const { return cookies_.size() + hosts_.size(); }

    /// The SQL condition that spares the kept cookies of a table that holds their host and name
    /// in these columns, the entries bound as "?" parameters appended to `params`; "" when the
    /// list is empty. Every browser database with cookies applies the list this way.
    std::string SqlCondition(std::string_view hostColumn, std::string_view nameColumn,
                             std::vector<std::string>& params) const;

    /// Exact "host - name" entries and hosts of domain entries.
    const std::vector<std::string>& Cookies() const { return cookies_; }
    const std::vector<std::string>& Hosts() const { return hosts_; }

  private:
    std::vector<std::string> cookies_;
    std::vector<std::string> hosts_;
};

/// "host - name", the form of an entry and of a listed cookie.
std::string CookieKey(std::string_view host, std::string_view name);

}  // namespace kw
