#pragma once
// The statements of the actions, chosen by the tables and columns a database holds (a table a
// version lacks is skipped). The count of each action is the rows of its counted statements.
// The benchmark runs the same statements in the sqlite3 shell.

#include <string>
#include <vector>

#include "cleaners/DatabaseContent.h"
#include "cleaners/SQLite3.h"
#include "cleaners/chromium/ChromiumDatabase.h"

namespace kw {

class CookieKeepRules;

namespace chromium {

/// A `History` the actions know: `urls` with its id, address and typed count.
bool IsKnownHistory(const DatabaseContent& schema);
/// `Cookies` with the host key and the name of each cookie.
bool IsKnownCookies(const DatabaseContent& schema);
/// Any other database of the profile: the browser's `meta` table.
bool HasMetaTable(const DatabaseContent& schema);

/// The whole history: visits and pages with what hangs on them (visited links, visit sources,
/// search terms, segments, cluster and annotation tables); with `leaveTyped` the typed pages
/// and their visits stay for the typed-address action. Counted: the pages.
std::vector<SqlStep> HistorySteps(const DatabaseContent& schema, bool leaveTyped);
/// The typed pages (typed count above 0), their visits and what hangs on them. Counted: the
/// pages.
std::vector<SqlStep> TypedSteps(const DatabaseContent& schema);
/// The download list with its address chains and slices. Counted: the downloads.
std::vector<SqlStep> DownloadSteps(const DatabaseContent& schema);
/// The form values of `Web Data` (today's `autocomplete`, the older `autofill`); addresses,
/// cards and search engines stay. Counted: the values of both tables.
std::vector<SqlStep> FormSteps(const DatabaseContent& schema);
/// Every row of every table except `meta` (Top Sites, Shortcuts, Network Action Predictor).
std::vector<SqlStep> EmptyTablesSteps(const DatabaseContent& schema);
/// The cookies except the kept ones; a keep entry matches the host key with or without its
/// leading ".". Counted: the cookies.
std::vector<SqlStep> CookieSteps(const CookieKeepRules& keep);
/// The query listing the cookies `CookieSteps` deletes ("host - name"), with its parameters.
SqlStep CookieListStep(const CookieKeepRules& keep);
/// The favicons of pages that are gone: icon mappings of pages not among `keptPages` (the
/// bookmarks and the pages left in the history), then icons and bitmaps nothing maps to.
std::vector<SqlStep> FaviconSteps(const DatabaseContent& schema,
                                  const std::vector<std::string>& keptPages);

}  // namespace chromium
}  // namespace kw
