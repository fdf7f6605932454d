#pragma once
// Chromium profiles for the cleaner's tests: databases of today's schemas (data/demo/chromium,
// what Chromium 156 writes), built and inspected with SQLite directly, not through the code
// under test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaners/chromium/ChromiumCleaner.h"
#include "support/TestDatabase.h"
#include "support/TestPrefix.h"

namespace kw::test {

/// The SQL text of data/demo/chromium/<name>.sql.
inline std::string ChromiumSchema(const std::string& name) {
    return DemoSchema("chromium/" + name);
}

/// A database file of a test; `schema` names a schema of data/demo/chromium ("" for none).
class SqlFile : public TestDatabase {
  public:
    explicit SqlFile(const std::string& hostPath, const std::string& schema = "")
        : TestDatabase(hostPath, schema.empty() ? "" : ChromiumSchema(schema)) {}
};

/// Whether the bytes of the file hold the text.
bool FileHolds(const std::string& hostPath, const std::string& text);

/// A profile of Chrome's Windows layout in the test prefix (Local AppData\Google\Chrome\User
/// Data\Default) with every file the actions change; see the .cpp for the rows.
class ChromeProfile {
  public:
    explicit ChromeProfile(TestPrefix& prefix, const std::string& name = "Default");
    const std::string& folder() const { return folder_; }  ///< Windows path
    std::string Host(const std::string& file = "") const;  ///< host path of a file in it
    std::string userDataHost() const;

    void WriteAll() const;
    void WriteHistory() const;
    void WriteCookies(const std::string& file = "Network\\Cookies") const;
    void WriteFavicons() const;
    void WriteWebData() const;
    void WriteSmallDatabases() const;
    void WriteFiles() const;

  private:
    TestPrefix& prefix_;
    std::string folder_;
};

/// The cleaner's flags of the given boxes.
chromium::Flags Only(std::initializer_list<chromium::Box> boxes);

class ChromiumTest : public ::testing::Test {
  protected:
    ChromiumTest() { ctx().logs.errorLog = true; }
    Session& ctx() { return prefix_.session(); }
    /// Runs the cleaner; the items it deleted (in a preview: counted).
    double Run(const chromium::Flags& flags);
    double Preview(const chromium::Flags& flags);
    std::string Log();
    std::string Report() { return ctx().report.Text(); }

    TestPrefix prefix_;
    ChromeProfile profile_{prefix_};
};

}  // namespace kw::test
