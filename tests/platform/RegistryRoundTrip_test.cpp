// A user.reg as Wine writes it: every value type, escapes, non-ASCII names and data, long hex
// lists with continuation lines, a class, a link, key time stamps. Loading and saving it must
// give back the same bytes, and a change must touch only its own lines.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/posix/WineHive.h"
#include "platform/posix/WineRegistry.h"
#include "support/TempDir.h"

namespace kw::platform {
namespace {

using test::ReadHostFile;
using test::TempDir;
using test::WriteHostFile;

// A raw string, so the escapes, backslash-doubled key paths and continuation lines reach the
// parser exactly as a hive file holds them.
constexpr std::string_view kWineUserReg = R"REG(WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win64

[AppEvents\\Schemes\\Apps\\.Default\\.Default\\.Current] 1700001000
#time=1da174a1a78e405
@=""

[Console] 1700002000
#time=1da174c6f1d5e7f
"FaceName"="Consolas"
"WindowSize"=dword:00190050

[Control Panel\\Desktop] 1700003000
#time=1da174ec290ac01
"UserPreferencesMask"=hex:9e,1e,07,80,12,00,00,00
"WheelScrollLines"="3"

[Control Panel\\Empty] 1700004000
#time=1da1751169c904d

[Environment] 1700005000
#time=1da17536aa8747b
"TEMP"=str(2):"%USERPROFILE%\\AppData\\Local\\Temp"
"TMP"=str(2):"%USERPROFILE%\\AppData\\Local\\Temp"

[Software\\Classes\\.txt] 1700006000
#time=1da1755beb4582a
#class="txt\"file"
@="txtfile"

[Software\\Kehrwisch-Test\\Escapes] 1700007000
#time=1da175812c04c92
"_Under"=dword:0000002a
"Bell"="\a\b\t\n\v\f\r\e"
"Bracket[]"="[x]"
"Cafe"="D\x00e9cor"
"Ctl"="\1x\0012\37"
"Emoji"="\xd83d\xde00"
"Euro"="5 \x20ac"
"Quote\"Name"="back\\slash \"q\""
"Tab"="a\tb"
"Umlaut"="Gr\xfc\xdf Gott"
"Zebra"="z"
"\xe9t\xe9"="summer"

[Software\\Kehrwisch-Test\\Key\[1\]] 1700008000
#time=1da175a66cc2003
@="bracket key"

[Software\\Kehrwisch-Test\\Types] 1700009000
#time=1da175cbaeada87
@=hex(b):01,02,03,04,05,06,07,08
"A much longer value name that shifts the wrap point"=hex(2):28,29,2a,2b,2c,2d,\
  2e,2f,30,31,32,33,34,35,36,37,38,39,3a,3b,3c,3d,3e,3f,40,41,42,43,44,45,46,\
  47,48,49,4a,4b,4c,4d,4e,4f
"BigEndian"=hex(5):00,00,00,01
"Binary"=hex:00,01,02,ff
"Empty"=hex:
"LongBinary"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\
  14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,\
  2d,2e,2f,30,31,32,33,34,35,36,37,38,39,3a,3b,3c,3d,3e,3f,40,41,42,43,44,45,\
  46,47,48,49,4a,4b,4c,4d,4e,4f,50,51,52,53,54,55,56,57,58,59,5a,5b,5c,5d,5e,\
  5f,60,61,62,63
"Multi"=str(7):"a\0b\0"
"None"=hex(0):
"OddSz"=hex(1):41,00,42
"Quote\"d"=hex:aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,aa,\
  aa,aa,aa,aa,aa,aa,aa,aa,aa
"ShortDword"=hex(4):01,02
"Word"=dword:deadbeef

[Software\\Kehrwisch-Test\\\xc4rger] 1700010000
#time=1da175f0ee3e808
"x"=dword:00000001

[Software\\Wine\\Link] 1700011000
#time=1da176162efcc00
#link
"SymbolicLinkValue"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,\
  00,5c,00,55,00,73,00,65,00,72,00,5c,00,53,00,2d,00,31,00,2d,00,35,00,2d,00,\
  32,00,31,00,2d,00,30,00,2d,00,30,00,2d,00,30,00,2d,00,31,00,30,00,30,00,30,\
  00,5c,00,45,00,6e,00,76,00,69,00,72,00,6f,00,6e,00,6d,00,65,00,6e,00,74,00
)REG";

// Replaces the first occurrence of from. When it is absent the expectation fails and the text
// comes back unchanged, so the comparison that follows fails too.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Parsing and then serializing in memory must reproduce every byte, including the header, the
// #time and #class lines, each escape in its stored form and the wrapping of the hex lists.
TEST(RegistryRoundTrip, AHiveWineWroteComesBackByteForByte) {
    Hive hive;
    std::string error;
    ASSERT_TRUE(ParseHive(kWineUserReg, "user.reg", 0, hive, error)) << error;
    EXPECT_EQ(SerializeHive(hive), kWineUserReg);
}

class RegistryRoundTripFile : public testing::Test {
  protected:
    // The hive is written after registry_ is built. That works because the registry reads its
    // files when it is called, not in its constructor.
    void SetUp() override { WriteHostFile(UserReg(), std::string(kWineUserReg)); }
    std::string UserReg() const { return temp_ / "user.reg"; }
    std::string Saved() const { return ReadHostFile(UserReg()); }

    TempDir temp_;
    // temp_ is declared first, so its path exists when registry_ is built. The temp-folder list
    // points at a "server" folder holding no server directory, so writes are allowed.
    WineRegistry registry_{temp_.path(), {temp_ / "server"}};
};

TEST_F(RegistryRoundTripFile, ReadsEveryValueAsStored) {
    // The expected bytes show octal escapes taking at most three digits: "\1x" gives 1 then 'x',
    // "\0012" gives 1 then '2', and "\37" gives 31, with the terminator adding the final 0, 0. The
    // two \x escapes of "Emoji" join into one surrogate pair. The unnamed hex(b) value reads as a
    // Qword, and "OddSz" keeps its three bytes.
    struct Case {
        const char* key;
        const char* name;
        RegType type;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"Software\\Kehrwisch-Test\\Escapes", "Cafe", RegType::Sz,
         RegData::FromString("D\u00e9cor").bytes},
        {"Software\\Kehrwisch-Test\\Escapes", "Emoji", RegType::Sz,
         RegData::FromString("\U0001F600").bytes},
        {"Software\\Kehrwisch-Test\\Escapes",
         "Ctl",
         RegType::Sz,
         {1, 0, 'x', 0, 1, 0, '2', 0, 31, 0, 0, 0}},
        {"Software\\Kehrwisch-Test\\Escapes", "Quote\"Name", RegType::Sz,
         RegData::FromString("back\\slash \"q\"").bytes},
        {"Software\\Kehrwisch-Test\\Escapes", "\u00e9t\u00e9", RegType::Sz,
         RegData::FromString("summer").bytes},
        {"Software\\Kehrwisch-Test\\Types", "Multi", RegType::MultiSz,
         RegData::FromMultiString({"a", "b"}).bytes},
        {"Software\\Kehrwisch-Test\\Types", "", RegType::Qword, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"Software\\Kehrwisch-Test\\Types", "Word", RegType::Dword, {0xef, 0xbe, 0xad, 0xde}},
        {"Software\\Kehrwisch-Test\\Types", "OddSz", RegType::Sz, {0x41, 0, 0x42}},
        {"Software\\Kehrwisch-Test\\Types", "Empty", RegType::Binary, {}},
        {"Software\\Kehrwisch-Test\\Key[1]", "", RegType::Sz,
         RegData::FromString("bracket key").bytes},
        {"Software\\Kehrwisch-Test\\\u00c4rger", "x", RegType::Dword, {1, 0, 0, 0}},
        {"Environment", "TEMP", RegType::ExpandSz,
         RegData::FromString("%USERPROFILE%\\AppData\\Local\\Temp").bytes},
        {"Software\\Wine\\Link", "TMP", RegType::ExpandSz,  // through the link to Environment
         RegData::FromString("%USERPROFILE%\\AppData\\Local\\Temp").bytes},
    };
    for (const Case& c : cases) {
        RegData data;
        // ASSERT stops at the first value that cannot be found, printing the key, the name and the
        // registry's error text.
        ASSERT_EQ(registry_.QueryValue(RegRoot::CurrentUser, c.key, c.name, data), 0u)
            << c.key << " " << c.name << ": " << registry_.LastErrorText();
        EXPECT_EQ(data.type, c.type) << c.name;
        EXPECT_EQ(data.bytes, c.bytes) << c.name;
    }
    RegData longBinary;
    ASSERT_EQ(registry_.QueryValue(RegRoot::CurrentUser, "Software\\Kehrwisch-Test\\Types",
                                   "LongBinary", longBinary),
              0u);
    // LongBinary spans five lines joined by backslash continuations. Getting 100 bytes, the last
    // equal to 99 (0x63), shows that no byte was lost or doubled at a wrap.
    ASSERT_EQ(longBinary.bytes.size(), 100u);
    EXPECT_EQ(longBinary.bytes[99], 99);
}

// Each step rewrites user.reg and the whole file is compared. Any line besides the changed one
// that moved, rewrapped or lost its escapes would show up.
TEST_F(RegistryRoundTripFile, AChangeTouchesOnlyItsOwnLines) {
    const char* escapes = "Software\\Kehrwisch-Test\\Escapes";
    const char* types = "Software\\Kehrwisch-Test\\Types";
    ASSERT_EQ(
        registry_.SetValue(RegRoot::CurrentUser, escapes, "Tab", RegData::FromString("\u00fcber")),
        0u);
    std::string expected = Replaced(std::string(kWineUserReg), "\"Tab\"=\"a\\tb\"\n",
                                    "\"Tab\"=\"\\x00fcber\"\n");  // b is a hex digit
    // Only the data line differs: the key line of Escapes keeps its stamp and its #time line.
    EXPECT_EQ(Saved(), expected);

    ASSERT_EQ(registry_.DeleteValue(RegRoot::CurrentUser, types, "LongBinary"), 0u);
    // Deleting a value removes its first line and all four continuation lines together, leaving
    // "Empty" and "Multi" next to each other.
    expected = Replaced(expected,
                        "\"LongBinary\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,"
                        "11,12,13,\\\n"
                        "  14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,"
                        "2b,2c,\\\n"
                        "  2d,2e,2f,30,31,32,33,34,35,36,37,38,39,3a,3b,3c,3d,3e,3f,40,41,42,43,"
                        "44,45,\\\n"
                        "  46,47,48,49,4a,4b,4c,4d,4e,4f,50,51,52,53,54,55,56,57,58,59,5a,5b,5c,"
                        "5d,5e,\\\n"
                        "  5f,60,61,62,63\n",
                        "");
    EXPECT_EQ(Saved(), expected);

    ASSERT_EQ(registry_.SetValue(RegRoot::CurrentUser, types, "Neu", RegData::FromDword(7)), 0u);
    // The new value takes its sorted place without regard to case. "neu" follows "multi" and
    // precedes "none" because 'e' < 'o', and the dword is written as eight hex digits.
    expected =
        Replaced(expected, "\"None\"=hex(0):\n", "\"Neu\"=dword:00000007\n\"None\"=hex(0):\n");
    EXPECT_EQ(Saved(), expected);
}

TEST_F(RegistryRoundTripFile, ChangingAValueBackRestoresTheFile) {
    const char* escapes = "Software\\Kehrwisch-Test\\Escapes";
    RegData original;
    ASSERT_EQ(registry_.QueryValue(RegRoot::CurrentUser, escapes, "Umlaut", original), 0u);
    ASSERT_EQ(registry_.SetValue(RegRoot::CurrentUser, escapes, "Umlaut", RegData::FromDword(1)),
              0u);
    // The file differing here shows the first change was saved. The equality below therefore comes
    // from serializing the restored bytes again, not from an untouched file.
    EXPECT_NE(Saved(), kWineUserReg);
    ASSERT_EQ(registry_.SetValue(RegRoot::CurrentUser, escapes, "Umlaut", original), 0u);
    // Restoring the same bytes brings back the same escapes, "Gr\xfc\xdf Gott", in the same place,
    // so the file matches the original byte for byte.
    EXPECT_EQ(Saved(), kWineUserReg);
}

TEST_F(RegistryRoundTripFile, ReadingAndFlushingWithoutChangesLeavesTheFileAlone) {
    struct stat before, after;
    ASSERT_EQ(stat(UserReg().c_str(), &before), 0);
    std::uint32_t count = 0;
    EXPECT_EQ(registry_.CountSubkeys(RegRoot::CurrentUser, "Software", count), 0u);
    // Software has three direct subkeys here: Classes, Kehrwisch-Test and Wine. Deeper keys such
    // as Classes\.txt are not counted.
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(registry_.SetValue(RegRoot::CurrentUser, "Console", "FaceName",
                                 RegData::FromString("Consolas")),
              0u);  // the same data: nothing to write
    EXPECT_EQ(registry_.Flush(), 0u);
    ASSERT_EQ(stat(UserReg().c_str(), &after), 0);
    // A save replaces the file by rename, which gives it a new inode. The same inode shows that
    // neither the read, the unchanged set nor the flush wrote anything.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(Saved(), kWineUserReg);
}

}  // namespace
}  // namespace kw::platform
