/*
 * Checks how RegData turns text, string lists and numbers into the raw bytes a registry value
 * holds, and how it reads them back. Strings are stored as little-endian UTF-16 with a terminator,
 * and DWORDs as four bytes. The UTF-8/UTF-16 converters used for names read from hives must keep
 * what they cannot pair or decode.
 */
#include <gtest/gtest.h>

#include "platform/Registry.h"

namespace kw::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RegistryData, StringsAreUtf16WithTheirTerminator) {
    struct Case {
        const char* utf8;
        Bytes bytes;
    } cases[] = {
        {"", {0, 0}},
        {"Ab", {'A', 0, 'b', 0, 0, 0}},
        {"\u00e4\u20ac", {0xe4, 0, 0xac, 0x20, 0, 0}},
        {"\U0001F600", {0x3d, 0xd8, 0x00, 0xde, 0, 0}},
    };
    for (const Case& c : cases) {
        // FromString keeps the type it is given. U+20AC becomes ac 20, and U+1F600 becomes the
        // surrogate pair D83D DE00, stored as 3d d8 00 de.
        RegData data = RegData::FromString(c.utf8, RegType::ExpandSz);
        EXPECT_EQ(data.type, RegType::ExpandSz);
        EXPECT_EQ(data.bytes, c.bytes) << c.utf8;
        EXPECT_EQ(data.AsString(), c.utf8);
    }
}

TEST(RegistryData, AsStringStopsAtTheFirstNulAndToleratesOddLengths) {
    // The first 16-bit zero ends the string even when more data follows.
    EXPECT_EQ(RegData::FromBinary({'a', 0, 0, 0, 'b', 0}).AsString(), "a");
    // A trailing odd byte is not read as a unit: with it, the result would have been "ab".
    EXPECT_EQ(RegData::FromBinary({'a', 0, 'b'}).AsString(), "a");
    EXPECT_EQ(RegData::FromBinary({}).AsString(), "");
}

TEST(RegistryData, MultiStringsEndWithAnEmptyString) {
    RegData data = RegData::FromMultiString({"a", "\u00fc"});
    EXPECT_EQ(data.type, RegType::MultiSz);
    // Each string carries its own terminator and one more empty string ends the list. "a" is 61 00
    // 00 00, "ü" is fc 00 00 00, and the list ends with 00 00.
    EXPECT_EQ(data.bytes, (Bytes{'a', 0, 0, 0, 0xfc, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.AsMultiString(), (std::vector<std::string>{"a", "\u00fc"}));
    EXPECT_EQ(RegData::FromMultiString({}).bytes, (Bytes{0, 0}));
    EXPECT_TRUE(RegData::FromMultiString({}).AsMultiString().empty());
    // Without the closing terminators the last string still counts.
    EXPECT_EQ(RegData::FromBinary({'x', 0, 0, 0, 'y', 0}).AsMultiString(),
              (std::vector<std::string>{"x", "y"}));
}

TEST(RegistryData, DwordsAreLittleEndianExceptTheBigEndianType) {
    RegData data = RegData::FromDword(0x12345678);
    EXPECT_EQ(data.type, RegType::Dword);
    EXPECT_EQ(data.bytes, (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(data.AsDword(), 0x12345678u);
    // Fewer than four bytes read as 0 rather than failing.
    EXPECT_EQ(RegData::FromBinary({1, 2, 3}).AsDword(), 0u);
    RegData big{RegType::DwordBigEndian, {0x12, 0x34, 0x56, 0x78}};
    // The big-endian type reads its bytes in the opposite order: 12 34 56 78 gives 0x12345678.
    EXPECT_EQ(big.AsDword(), 0x12345678u);
}

TEST(RegistryData, Utf16ConversionKeepsWhatItCannotPair) {
    // An unpaired surrogate in a name read from a hive survives the trip through UTF-8.
    std::u16string lone = u"a\xd800z";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(lone)), lone);
    // A byte that is not UTF-8 reads as its Latin-1 character.
    EXPECT_EQ(Utf8ToUtf16("caf\xe9"), u"caf\u00e9");
    // f5 can never start a UTF-8 sequence, so both it and the following 80 fall back to single
    // Latin-1 characters.
    EXPECT_EQ(Utf8ToUtf16("\xf5\x80"), u"\u00f5\u0080");
    EXPECT_EQ(Utf8ToUtf16("\xc0\xaf"), u"\u00c0\u00af");  // overlong form of '/'
}

}  // namespace
}  // namespace kw::platform
