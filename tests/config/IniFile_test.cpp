/*
 * Checks the INI helpers against files in the test prefix, where Host maps each Windows path to
 * its host file. ReadIniValue and ReadIniSection are compared with fixed results that cover quote
 * handling, length limits, Windows-1252 text and a missing file. WriteIniValue and INISetValue are
 * checked through the exact bytes they leave on disk, CRLF line ends included.
 */
#include "config/IniFile.h"

#include <filesystem>

#include "ConfigFixture.h"

namespace kw::test {
namespace {

class IniFileTest : public ConfigTest {
  protected:
    const std::string path = "C:\\Kehrwisch\\Plugin.ini";
    std::string Host() const { return prefix.Host(path); }
    void Write(const std::string& bytes) { WriteHostFile(Host(), bytes); }
};

TEST_F(IniFileTest, ReadIniValueFollowsTheProfileFunctions) {
    struct Case {
        const char* name;
        std::string file;
        const char* section;
        const char* key;
        std::string expected;
    };
    const std::string longValue(300, 'v');
    // Each case rewrites the same file before reading it. The corrupt case states its length,
    // 8+8+8=24 bytes, so the NUL inside the first Key line is kept. That line yields nothing, and
    // the later Key=ok supplies the answer. In the repeated-section case, the key in the second
    // [Main] block is still found.
    const Case cases[] = {
        {"plain", "[Main]\r\nKey=value\r\n", "Main", "Key", "value"},
        {"names without case", "[MAIN]\r\nKEY=value\r\n", "main", "key", "value"},
        {"blanks trimmed", "[Main]\r\n  Key  =  a b  \r\n", "Main", "Key", "a b"},
        {"one pair of double quotes", "[Main]\r\nKey=\"a \"b\"\"\r\n", "Main", "Key", "a \"b\""},
        {"single quotes", "[Main]\r\nKey='x'\r\n", "Main", "Key", "x"},
        {"unmatched quote kept", "[Main]\r\nKey=\"x\r\n", "Main", "Key", "\"x"},
        {"key of another section", "[Other]\r\nKey=1\r\n[Main]\r\n", "Main", "Key", ""},
        {"section repeated", "[Main]\r\nA=1\r\n[Other]\r\n[Main]\r\nB=2\r\n", "Main", "B", "2"},
        {"missing section", "[Other]\r\nKey=1\r\n", "Main", "Key", ""},
        {"254 characters at most", "[Main]\r\nKey=" + longValue + "\r\n", "Main", "Key",
         longValue.substr(0, 254)},
        {"Windows-1252",
         "[Main]\r\nKey=Gr\xf6\xdf"
         "e\r\n",
         "Main", "Key", "Größe"},
        {"corrupt line", std::string("[Main]\r\nKey=\0x\r\nKey=ok\r\n", 24), "Main", "Key", "ok"},
    };
    for (const Case& c : cases) {
        Write(c.file);
        EXPECT_EQ(ReadIniValue(ctx(), path, c.section, c.key), c.expected) << c.name;
    }
    EXPECT_EQ(ReadIniValue(ctx(), "C:\\Kehrwisch\\missing.ini", "Main", "Key"), "");
}

TEST_F(IniFileTest, ReadIniSectionGivesTheSectionsLinesInOrder) {
    // Blank lines are dropped and the other lines are trimmed. Comments and lines without an
    // equals sign are kept as they are.
    Write("[Main]\r\nA=1\r\n\r\n  B = 2 \r\n; note\r\nC\r\n[Next]\r\nD=4\r\n");
    EXPECT_EQ(ReadIniSection(ctx(), path, "main"),
              (std::vector<std::string>{"A=1", "B = 2", "; note", "C"}));
    EXPECT_TRUE(ReadIniSection(ctx(), path, "Absent").empty());
    EXPECT_TRUE(ReadIniSection(ctx(), "C:\\Kehrwisch\\missing.ini", "Main").empty());
}

TEST_F(IniFileTest, ReadIniSectionStopsAtItsCharacterLimit) {
    std::string file = "[Main]\r\n";
    const std::string line = "Key=" + std::string(995, 'x');  // 999 characters and a NUL
    for (int i = 0; i < 40; ++i) file += line + "\r\n";
    Write(file);
    std::vector<std::string> lines = ReadIniSection(ctx(), path, "Main");
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[31], line);
    // The buffer holds 32766 characters. Thirty-two whole lines take 32000, and one character of
    // the rest goes to the final terminator, so the 33rd line keeps 32766 - 32000 - 1 = 765
    // characters.
    EXPECT_EQ(lines[32].size(), 32766u - 32 * 1000 - 1);
}

TEST_F(IniFileTest, WriteIniValueCreatesFileAndSectionAndReplacesWithoutCase) {
    WriteIniValue(ctx(), path, "Main", "Key", "1");
    EXPECT_EQ(ReadHostFile(Host()), "[Main]\r\nKey=1\r\n");
    // A replaced key takes the spelling of the new call, KEY, while the section header keeps its
    // original spelling.
    WriteIniValue(ctx(), path, "main", "KEY", "2");
    EXPECT_EQ(ReadHostFile(Host()), "[Main]\r\nKEY=2\r\n");
    WriteIniValue(ctx(), path, "Second", "X", "y");
    EXPECT_EQ(ReadHostFile(Host()), "[Main]\r\nKEY=2\r\n[Second]\r\nX=y\r\n");
    EXPECT_EQ(ReadIniValue(ctx(), path, "Second", "x"), "y");
}

TEST_F(IniFileTest, INISetValueEdges) {
    // An empty key writes nothing and does not create the file, yet still returns 0. An empty
    // section becomes [DEFAULT], and brackets around a section name are removed.
    EXPECT_EQ(INISetValue(ctx(), path, "Main", "", "v"), 0);
    EXPECT_FALSE(HostExists(Host()));
    EXPECT_EQ(INISetValue(ctx(), path, "", "k", "v"), 0);
    EXPECT_EQ(ReadHostFile(Host()), "[DEFAULT]\r\nk=v\r\n");
    EXPECT_EQ(INISetValue(ctx(), path, "[Main]", "k", "w"), 0);
    EXPECT_EQ(ReadHostFile(Host()), "[DEFAULT]\r\nk=v\r\n[Main]\r\nk=w\r\n");
}

TEST_F(IniFileTest, INISetValueReportsFailuresAndLeavesTheFileAlone) {
    EXPECT_NE(INISetValue(ctx(), "C:\\no such folder\\x.ini", "Main", "k", "v"), 0);
    // When a directory stands where the file should be, the write fails. The directory is left as
    // it was, and the failure is recorded in the error log.
    std::filesystem::create_directories(Host());
    EXPECT_NE(INISetValue(ctx(), path, "Main", "k", "v"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Host()));
    EXPECT_NE(prefix.ErrorLog().find("Fehler bei INISetValue - Fehler: "), std::string::npos);
}

}  // namespace
}  // namespace kw::test
