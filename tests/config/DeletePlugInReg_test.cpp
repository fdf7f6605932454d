/*
 * Exercises DeletePlugInReg and DeleteRegistryList against a user hive that holds an MRU key with
 * two nested subkeys, an empty key and an untouched sibling. A spec is a root name and a key path,
 * optionally followed by a value pattern and a DELETEMAINKEY flag, all separated by bars. The
 * third argument decides whether the emptied key itself stays. The returned count is the number of
 * removed values, leaving out an empty string value, and an empty key counts one. Preview runs use
 * the same calls but only fill ctx().preview, which PreviewEntries flattens and sorts so it can be
 * compared.
 */
#include <algorithm>

#include "ConfigFixture.h"
#include "config/RegistryAccess.h"
#include "config/RegistryPathSpec.h"
#include "support/FakeRegistry.h"

namespace kw::test {
namespace {

// Path of the seeded MRU key, written without the doubled backslashes that the hive text below
// uses.
constexpr const char* kMru = "Software\\Test\\MRU";

class DeletePlugInRegTest : public ConfigTest {
  protected:
    void SetUp() override {
        // The raw string keeps the doubled backslashes of the hive text format, and the text is
        // added before ConfigTest::SetUp runs. MRU holds five values, Sub holds two and Deeper
        // holds one, which makes eight values in all. The empty string among them is never
        // counted.
        prefix.AddUserReg(R"([Software\\Test\\MRU] 1700000000
"MRU0"="a"
"MRUList"="ab"
"Other"="o"
"Empty"=""
"Zero"=dword:00000000

[Software\\Test\\MRU\\Sub] 1700000000
"MRU1"="s"
"mru2"="lower"

[Software\\Test\\MRU\\Sub\\Deeper] 1700000000
"x"="y"

[Software\\Test\\Empty] 1700000000

[Software\\Test\\Keep] 1700000000
"Keep"="me"
)");
        ConfigTest::SetUp();
    }

    // The registry helpers return an error code, so zero means the key was found.
    bool KeyExists(const std::string& subkey) {
        return RegKeyExists(ctx(), RegRoot::CurrentUser, subkey) == 0;
    }
    bool ValueExists(const std::string& subkey, const std::string& name) {
        std::string value;
        return RegValueGet(ctx(), RegRoot::CurrentUser, subkey, name, value) == 0;
    }
    // Merges every preview group into one sorted list, so the checks depend neither on the order
    // of the groups nor on the order in which keys were walked.
    std::vector<std::string> PreviewEntries() {
        std::vector<std::string> entries;
        for (const auto& group : ctx().preview.Groups())
            entries.insert(entries.end(), group.entries.begin(), group.entries.end());
        std::sort(entries.begin(), entries.end());
        return entries;
    }
};

// The empty string is the one value of the eight that goes uncounted, so four in MRU, two in Sub
// and one in Deeper give 7. The subkeys are removed without adding to the count, and the keep flag
// leaves MRU itself in place.
TEST_F(DeletePlugInRegTest, TwoFieldsDeleteEverythingBelowButKeepTheKey) {
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU", true), 7);
    EXPECT_TRUE(KeyExists(kMru));
    EXPECT_EQ(RegKeyCountValues(ctx(), RegRoot::CurrentUser, kMru), 0u);
    EXPECT_EQ(RegKeyCountSubkeys(ctx(), RegRoot::CurrentUser, kMru), 0u);
    EXPECT_TRUE(ValueExists("Software\\Test\\Keep", "Keep"));
}

// Each spec gets its own TestPrefix, so the second pattern finds both values again. Both patterns
// take the name a, which has no dot, as well as b.c.
TEST_F(DeletePlugInRegTest, PatternsStarAndStarDotStarMeanEveryValue) {
    for (const char* spec :
         {"HKEY_CURRENT_USER|Software\\Test\\MRU|*", "HKEY_CURRENT_USER|Software\\Test\\MRU|*.*"}) {
        TestPrefix fresh;
        fresh.AddUserReg("[Software\\\\Test\\\\MRU]\n\"a\"=\"1\"\n\"b.c\"=\"2\"\n");
        EXPECT_EQ(DeletePlugInReg(fresh.session(), spec, true), 2) << spec;
    }
}

// The count is the same as for the whole-key delete. The flag removes MRU even though the keep
// argument is true, and the parent key stays.
TEST_F(DeletePlugInRegTest, DeleteMainKeyDeletesTheEmptiedKeyWhateverKeepKeySays) {
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU|deletemainkey", true),
              7);
    EXPECT_FALSE(KeyExists(kMru));
    EXPECT_TRUE(KeyExists("Software\\Test"));
}

// With no values below it, the key is the only thing removed, and it counts 1.
TEST_F(DeletePlugInRegTest, AnAlreadyEmptyKeyCountsOneWhenDeleted) {
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\Empty", false), 1);
    EXPECT_FALSE(KeyExists("Software\\Test\\Empty"));
}

// A leading Key1= before the root name is accepted. MRU* takes MRU0, MRUList and MRU1 for a count
// of 3. It leaves mru2 because the match is case-sensitive, and it leaves Other and x. Values
// remain under MRU, so the key stays despite DELETEMAINKEY.
TEST_F(DeletePlugInRegTest, PatternIsCaseSensitiveAndAppliesInSubkeys) {
    EXPECT_EQ(DeletePlugInReg(
                  ctx(), "Key1=HKEY_CURRENT_USER|Software\\Test\\MRU|MRU*|DELETEMAINKEY", true),
              3);
    EXPECT_FALSE(ValueExists(kMru, "MRU0"));
    EXPECT_FALSE(ValueExists(kMru, "MRUList"));
    EXPECT_FALSE(ValueExists("Software\\Test\\MRU\\Sub", "MRU1"));
    EXPECT_TRUE(ValueExists("Software\\Test\\MRU\\Sub", "mru2"));
    EXPECT_TRUE(ValueExists(kMru, "Other"));
    EXPECT_TRUE(ValueExists("Software\\Test\\MRU\\Sub\\Deeper", "x"));
}

// After Zero is gone, deleting the empty string value still removes it but returns 0.
TEST_F(DeletePlugInRegTest, ZeroDwordsCountEmptyStringsGoUncounted) {
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU|Zero", true), 1);
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU|Empty", true), 0);
    EXPECT_FALSE(ValueExists(kMru, "Empty"));
}

// The hive file is compared byte for byte before and after, so a preview that wrote anything would
// fail. Each value is listed as its key path, a backslash, its name, a colon and its text. The
// empty string value is missing from the list just as it is from the count, and the empty key
// appears as its bare path.
TEST_F(DeletePlugInRegTest, PreviewListsWhatWouldGoAndChangesNothing) {
    const std::string hiveBefore = ReadHostFile(prefix.UserRegPath());
    ctx().run.preview = true;
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU", false), 7);
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\Empty", false), 1)
        << "as the run counts it";
    EXPECT_EQ(PreviewEntries(), (std::vector<std::string>{
                                    "HKEY_CURRENT_USER\\Software\\Test\\Empty",
                                    "HKEY_CURRENT_USER\\Software\\Test\\MRU\\MRU0: a",
                                    "HKEY_CURRENT_USER\\Software\\Test\\MRU\\MRUList: ab",
                                    "HKEY_CURRENT_USER\\Software\\Test\\MRU\\Other: o",
                                    "HKEY_CURRENT_USER\\Software\\Test\\MRU\\Sub\\Deeper\\x: y",
                                    "HKEY_CURRENT_USER\\Software\\Test\\MRU\\Sub\\MRU1: s",
                                    "HKEY_CURRENT_USER\\Software\\Test\\MRU\\Sub\\mru2: lower",
                                    "HKEY_CURRENT_USER\\Software\\Test\\MRU\\Zero: 0",
                                }));
    EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), hiveBefore);
    EXPECT_TRUE(ValueExists(kMru, "MRU0"));
    EXPECT_TRUE(KeyExists("Software\\Test\\Empty"));
}

// MRUList is named as the order value. Of the seven counted values it is the one removed without
// being counted or listed, which leaves 6 in both the preview and the run.
TEST_F(DeletePlugInRegTest, AListsOrderValueGoesButIsNeitherCountedNorListed) {
    const RegistryListDeletion how{.keepKey = true, .orderValue = "MRUList"};
    ctx().run.preview = true;
    EXPECT_EQ(DeleteRegistryList(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU", how), 6);
    const std::vector<std::string> listed = PreviewEntries();
    EXPECT_EQ(listed.size(), 6u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(),
                         "HKEY_CURRENT_USER\\Software\\Test\\MRU\\MRUList: ab"),
              0);
    ctx().run.preview = false;
    EXPECT_EQ(DeleteRegistryList(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU", how), 6);
    EXPECT_FALSE(ValueExists(kMru, "MRUList"));
}

// Unknown root spellings, a missing key, and specs with no key path or an empty one all return 0,
// and the hive file stays unchanged byte for byte.
TEST_F(DeletePlugInRegTest, SpecsThatNameNoKeyDeleteNothing) {
    const std::string hiveBefore = ReadHostFile(prefix.UserRegPath());
    for (const char* spec : {
             "",
             "HKEY_USERS|Software\\Test\\MRU",  // the registry's own spelling is not known
             "HKCU|Software\\Test\\MRU",
             "HKEY_CURRENT_USER|Software\\Test\\Absent",
             "HKEY_CURRENT_USER",
             "HKEY_CURRENT_USER|",
             "HKEY_CURRENT_USER||*",
             "HKEY_CURRENT_USER|\\|DELETEMAINKEY",
         }) {
        EXPECT_EQ(DeletePlugInReg(ctx(), spec, false), 0) << spec;
    }
    EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), hiveBefore);
    EXPECT_TRUE(ValueExists(kMru, "MRU0"));
}

// FakeRegistry wraps the real registry and refuses to delete the Sub key and any value named
// Other. Skipping Other drops the count from 7 to 6. Sub's values are still removed and counted,
// Sub itself stays while Deeper below it goes, and all of this happens inside one batch.
TEST_F(DeletePlugInRegTest, WhatCannotBeDeletedIsPassedOverOnceAndNotCounted) {
    FakeRegistry registry(prefix.platform().registry());
    registry.undeletableKeys = {"Software\\Test\\MRU\\Sub"};
    registry.undeletableValues = {"Other"};
    auto own = prefix.SessionWith({.registry = &registry});

    EXPECT_EQ(DeletePlugInReg(*own, "HKEY_CURRENT_USER|Software\\Test\\MRU", false), 6);
    EXPECT_EQ(registry.batchesBegun, 1);
    EXPECT_TRUE(KeyExists("Software\\Test\\MRU\\Sub"));
    EXPECT_FALSE(KeyExists("Software\\Test\\MRU\\Sub\\Deeper"));
    EXPECT_TRUE(ValueExists(kMru, "Other"));
    EXPECT_FALSE(ValueExists(kMru, "MRU0"));
}

// Reads the hive file on disk rather than querying the registry, so a deletion that stayed in
// memory would fail here.
TEST_F(DeletePlugInRegTest, DeletionsReachTheHiveFile) {
    EXPECT_EQ(DeletePlugInReg(ctx(), "HKEY_CURRENT_USER|Software\\Test\\MRU|DELETEMAINKEY", true),
              7);
    const std::string hive = ReadHostFile(prefix.UserRegPath());
    EXPECT_EQ(hive.find("MRUList"), std::string::npos);
    EXPECT_NE(hive.find("\"Keep\"=\"me\""), std::string::npos);
}

}  // namespace
}  // namespace kw::test
