/*
 * Checks the typed registry helpers against a user hive holding one key, with a value of each
 * type, and one subkey. RegValueGet turns every type into text. RegValueSet and RegValueSetBinary
 * are checked by reading the stored raw data back, and the key helpers are checked for existence,
 * creation and counts. RegRootFromName is tested on its own, without a fixture.
 */
#include "config/RegistryAccess.h"

#include "ConfigFixture.h"

namespace kw::test {
namespace {

constexpr const char* kKey = "Software\\Kehrwisch Test";

class RegistryAccessTest : public ConfigTest {
  protected:
    void SetUp() override {
        // The hive is written before ConfigTest::SetUp. The key holds ten values, which the count
        // check below relies on.
        prefix.AddUserReg(R"([Software\\Kehrwisch Test] 1700000000
"Sz"="C:\\Temp"
"Expand"=str(2):"%USERPROFILE%\\x"
"Binary"=hex:41,e4,00,42
"EmptyBinary"=hex:
"Dword"=dword:0000002a
"Negative"=dword:ffffffff
"Zero"=dword:00000000
"Multi"=str(7):"a\0b\0"
"Qword"=hex(b):01,00,00,00,00,00,00,00
"Unicode"="caf\x00e9"

[Software\\Kehrwisch Test\\Sub] 1700000000
"V"="1"
)");
        ConfigTest::SetUp();
    }
};

TEST_F(RegistryAccessTest, RegValueGetGivesEveryTypeAsText) {
    struct Case {
        const char* name;
        std::string expected;
    };
    // Binary data comes back as Windows-1252 text with its NUL kept, so 41 E4 00 42 becomes A, ä,
    // NUL and B, five bytes in UTF-8. DWORDs read as signed decimals, so ffffffff gives -1. A
    // multi-string joins its parts with CRLF and drops the final empty part. A QWORD reads as
    // success but leaves the output untouched, which is why every case starts from the word
    // unchanged.
    const Case cases[] = {
        {"Sz", "C:\\Temp"},
        {"Expand", "%USERPROFILE%\\x"},
        {"Binary", std::string("Aä\0B", 5)},
        {"EmptyBinary", ""},
        {"Dword", "42"},
        {"Negative", "-1"},
        {"Zero", "0"},
        {"Multi", "a\r\nb"},
        {"Unicode", "café"},
        {"Qword", "unchanged"},
    };
    for (const Case& c : cases) {
        std::string value = "unchanged";
        EXPECT_EQ(RegValueGet(ctx(), RegRoot::CurrentUser, kKey, c.name, value), 0u) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }
    std::string value = "unchanged";
    // A missing value returns the not-found code and also leaves the output alone.
    EXPECT_EQ(RegValueGet(ctx(), RegRoot::CurrentUser, kKey, "Missing", value),
              platform::kErrorFileNotFound);
    EXPECT_EQ(value, "unchanged");
}

TEST_F(RegistryAccessTest, RegValueSetCreatesTheKeyAndChoosesTheType) {
    const std::string key = "Software\\New\\Deeper";
    // Missing intermediate keys are created as needed, and -2 is stored as the DWORD 0xFFFFFFFE.
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, key, "Number", std::int32_t{-2}), 0u);
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, key, "Text", "Größe"), 0u);
    platform::RegData data;
    ASSERT_EQ(ctx().services.registry.QueryValue(RegRoot::CurrentUser, key, "Number", data), 0u);
    EXPECT_EQ(data, platform::RegData::FromDword(0xFFFFFFFEu));
    ASSERT_EQ(ctx().services.registry.QueryValue(RegRoot::CurrentUser, key, "Text", data), 0u);
    EXPECT_EQ(data, platform::RegData::FromString("Größe"));
}

TEST_F(RegistryAccessTest, RegValueSetBinaryWritesWindows1252AndANulIntoExistingKeysOnly) {
    // The text is stored as Windows-1252 bytes followed by a NUL. Unlike RegValueSet, a missing
    // key is an error here and is not created.
    ASSERT_EQ(RegValueSetBinary(ctx(), RegRoot::CurrentUser, kKey, "Bin", "Aä"), 0u);
    platform::RegData data;
    ASSERT_EQ(ctx().services.registry.QueryValue(RegRoot::CurrentUser, kKey, "Bin", data), 0u);
    EXPECT_EQ(data, platform::RegData::FromBinary({0x41, 0xE4, 0x00}));

    EXPECT_NE(RegValueSetBinary(ctx(), RegRoot::CurrentUser, "Software\\Absent", "Bin", "x"), 0u);
    EXPECT_NE(RegKeyExists(ctx(), RegRoot::CurrentUser, "Software\\Absent"), 0u);
}

TEST_F(RegistryAccessTest, RegValueDelete) {
    // A missing key counts as success, while a missing value in an existing key returns not found.
    EXPECT_EQ(RegValueDelete(ctx(), RegRoot::CurrentUser, "Software\\Absent", "x"), 0u);
    EXPECT_EQ(RegValueDelete(ctx(), RegRoot::CurrentUser, kKey, "Missing"),
              platform::kErrorFileNotFound);
    EXPECT_EQ(RegValueDelete(ctx(), RegRoot::CurrentUser, kKey, "Sz"), 0u);
    std::string value;
    EXPECT_NE(RegValueGet(ctx(), RegRoot::CurrentUser, kKey, "Sz", value), 0u);
}

TEST_F(RegistryAccessTest, KeysExistAreCreatedAndCounted) {
    EXPECT_EQ(RegKeyExists(ctx(), RegRoot::CurrentUser, kKey), 0u);
    EXPECT_NE(RegKeyExists(ctx(), RegRoot::CurrentUser, "Software\\Absent"), 0u);
    EXPECT_EQ(RegKeyCreate(ctx(), RegRoot::CurrentUser, "Software\\Absent\\A"),
              KeyCreateResult::Created);
    // Key names match without regard to case, so the second call finds the key the first call
    // made.
    EXPECT_EQ(RegKeyCreate(ctx(), RegRoot::CurrentUser, "software\\absent\\a"),
              KeyCreateResult::Existed);
    EXPECT_EQ(RegKeyCountSubkeys(ctx(), RegRoot::CurrentUser, kKey), 1u);
    EXPECT_EQ(RegKeyCountValues(ctx(), RegRoot::CurrentUser, kKey), 10u);
    // A key that does not exist counts as zero subkeys and zero values rather than as an error.
    EXPECT_EQ(RegKeyCountSubkeys(ctx(), RegRoot::CurrentUser, "Software\\Missing"), 0u);
    EXPECT_EQ(RegKeyCountValues(ctx(), RegRoot::CurrentUser, "Software\\Missing"), 0u);
}

TEST(RegRootFromNameTest, KnowsTheFiveRootNames) {
    struct Case {
        const char* name;
        std::optional<RegRoot> root;
    };
    // Root names match without regard to case. HKEY_USER, without the trailing S, is the spelling
    // that maps to Users, while short forms and the empty string give no root.
    const Case cases[] = {
        {"HKEY_CLASSES_ROOT", RegRoot::ClassesRoot},
        {"HKEY_CURRENT_USER", RegRoot::CurrentUser},
        {"hkey_current_user", RegRoot::CurrentUser},
        {"HKEY_LOCAL_MACHINE", RegRoot::LocalMachine},
        {"HKEY_USER", RegRoot::Users},
        {"HKEY_CURRENT_CONFIG", RegRoot::CurrentConfig},
        {"HKEY_USERS", std::nullopt},
        {"HKCU", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RegRootFromName(c.name), c.root) << c.name;
}

}  // namespace
}  // namespace kw::test
