#pragma once
// The statements for places.sqlite of Firefox 4 and later, with the favicons.sqlite of Firefox
// 55 and later attached as "favicons". Which tables and columns exist differs from version to
// version; a statement is taken only where its tables are. Bookmarks, their places, keywords
// and tags always stay; whatever only pointed at a deleted place goes with it.

#include <string>
#include <vector>

#include "cleaners/DatabaseContent.h"

namespace kw {

class SqliteDatabase;

/// The databases as far as the statements depend on them.
struct CurrentPlaces {
    const DatabaseContent& places;
    /// The attached favicons.sqlite; nullptr without one.
    const DatabaseContent* favicons = nullptr;
};

/// What one action does: a query whose one number is the action's count, taken first, then the
/// statements in their order.
struct PlacesStatements {
    std::string count;
    std::vector<std::string> statements;
};

/// Every visit, and every place that no bookmark and no keyword holds (but the typed ones when
/// `leaveTypedPlaces`: the typed-address action takes those next). Counts the visits.
PlacesStatements CurrentHistory(const CurrentPlaces& content, bool leaveTypedPlaces);

/// The typed places that no bookmark and no keyword holds, with their visits, and the input
/// history. Counts the places and the input-history entries.
PlacesStatements CurrentTypedPlaces(const CurrentPlaces& content);

/// The download list: the download annotations and visits, and the places that only they held.
/// Counts the downloads (the places that had one).
PlacesStatements CurrentDownloads(const CurrentPlaces& content);

/// Runs them on the database; the count (0 when a statement failed: the database tells why).
long RunPlacesStatements(SqliteDatabase& db, const PlacesStatements& action);

}  // namespace kw
