#pragma once
// Fixture profiles of the Firefox 3 era and of today's Firefox: databases with the real schemas
// (data/demo/netscape, data/demo/firefox), built and inspected with SQLite directly, not
// through the code under test.

#include <string>

#include "support/TestDatabase.h"
#include "support/TestPrefix.h"

namespace kw::test {

/// The schema text of data/demo/<name>.sql; a name without a folder is one of netscape/.
std::string MozillaSchema(const std::string& name);

/// A database file of a test; `schema` names a schema to create ("" for none).
class FixtureDb : public TestDatabase {
  public:
    FixtureDb(const std::string& hostPath, const std::string& schema)
        : TestDatabase(hostPath, schema.empty() ? "" : MozillaSchema(schema)) {}
};

/// places.sqlite and favicons.sqlite of today's schema in a host folder, with visited, typed,
/// bookmarked, keyword-only and downloaded places (see the .cpp).
void WriteCurrentPlaces(const std::string& hostFolder);

/// A Firefox profile in the test prefix, under AppData\Mozilla\Firefox\Profiles.
class FirefoxProfile {
  public:
    FirefoxProfile(TestPrefix& prefix, const std::string& name = "abcd1234.default");
    const std::string& folder() const { return folder_; }  ///< Windows path, no trailing "\"
    std::string Host(const std::string& file = "") const;  ///< host path of a file in it

    /// places.sqlite with typed, visited, bookmarked and embedded places (see the .cpp).
    void WritePlaces() const;
    void WriteCurrentPlaces() const { kw::test::WriteCurrentPlaces(Host()); }
    /// `schema`: "cookies" of Firefox 3 or "firefox/cookies" of today.
    void WriteCookies(const std::string& schema = "cookies") const;
    void WriteFormHistory(int entries) const;
    /// Today's formhistory.sqlite: the entries, each used on one of two sites.
    void WriteCurrentFormHistory(int entries) const;
    void WriteDownloads(int entries) const;
    void WriteText(const std::string& file, const std::string& text) const;

  private:
    TestPrefix& prefix_;
    std::string folder_;
};

}  // namespace kw::test
