/*
 * Checks how GetConfig and SetConfig behave in INI mode and in registry mode. Reading takes the
 * first line of the key anywhere in the file. Writing replaces or inserts exactly one line and
 * leaves every other byte as it was, even in corrupt or binary files. A file that cannot be used
 * is reported once and left alone. A file that vanishes while the program runs sends the store
 * back to the registry. The remaining tests cover where the INI file lives, DWORD storage and
 * deletion in the registry, refused registry writes and the parsing behind GetConfigNumber and
 * GetConfigFlag.
 */
#include "config/ConfigStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ConfigFixture.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "support/FakeRegistry.h"

namespace kw::test {
namespace {

using ConfigStoreIniTest = ConfigTest;
using ConfigStoreRegistryTest = ConfigTest;

// file is a std::string so that cases can hold NUL bytes.
struct ReadCase {
    const char* name;
    std::string file;
    const char* key;
    std::string expected;
};

// When reading, the key must match exactly, including case. Blanks around the key and value are
// trimmed, and every quote character is removed. A file without BOM is read as Windows-1252, and
// one with a UTF-8 BOM as UTF-8.
TEST_F(ConfigStoreIniTest, ReadsTheFirstLineOfTheKeyAnywhereInTheFile) {
    const ReadCase cases[] = {
        {"plain", "[Kehrwisch]\r\nLogFile=0\r\n", "LogFile", "0"},
        {"blanks around key and value", "[Kehrwisch]\r\n  LogFile =  0  \r\n", "LogFile", "0"},
        {"key case counts", "[Kehrwisch]\r\nlogfile=1\r\n", "LogFile", ""},
        {"longer key is another key", "[Kehrwisch]\r\nLogFileNew=1\r\nLogFile=0\r\n", "LogFile",
         "0"},
        {"value holding =", "[Kehrwisch]\r\nKey=a=b\r\n", "Key", "a=b"},
        {"every quote removed", "[Kehrwisch]\r\nPath = \"C:\\x y\" \r\n", "Path", "C:\\x y"},
        {"inner quotes too", "[Kehrwisch]\r\nX=\"a\"b\"\r\n", "X", "ab"},
        {"section not looked at", "[Other]\r\nKey=1\r\n[Kehrwisch]\r\nKey=2\r\n", "Key", "1"},
        {"first line wins", "[Kehrwisch]\r\nKey=1\r\nKey=2\r\n", "Key", "1"},
        {"line without =", "[Kehrwisch]\r\nKey\r\n", "Key", ""},
        {"LF line ends", "[Kehrwisch]\nKey=lf\n", "Key", "lf"},
        {"Windows-1252", "[Kehrwisch]\r\nName=M\xfcller\r\n", "Name", "Müller"},
        {"UTF-8 after a BOM", "\xEF\xBB\xBFName=Müller\r\n", "Name", "Müller"},
        {"corrupt line skipped", std::string("Key=\0bad\r\nKey=good\r\n", 20), "Key", "good"},
        {"missing key", "[Kehrwisch]\r\nA=1\r\n", "B", ""},
        {"empty file", "", "A", ""},
    };
    for (const ReadCase& c : cases) {
        // Each case replaces the whole file before reading.
        UseIniFile(c.file);
        EXPECT_EQ(GetConfig(ctx(), kSection, c.key), c.expected) << c.name;
    }
}

TEST_F(ConfigStoreIniTest, MissingFileIsCreatedByTheFirstReadUnlessNoCreate) {
    ctx().store.iniMode = true;
    // The fourth argument stops the read from creating the missing file.
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options", true), "");
    EXPECT_FALSE(HostExists(IniHostPath()));

    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "");
    // A normal read creates the file with just the section header and logs that it did.
    EXPECT_EQ(IniContents(), "[Kehrwisch]\r\n");
    EXPECT_NE(prefix.ErrorLog().find("C:\\Kehrwisch\\Kehrwisch.ini angelegt"), std::string::npos);
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* key;
    const char* value;
    std::string after;
};

// Matching ignores case on writing, and the key is rewritten in the given case without blanks. A
// new key goes at the end of its own section before the next header, a missing section is
// appended, and a missing final line end is added. The output encoding follows the file's BOM.
TEST_F(ConfigStoreIniTest, WritesReplaceOrInsertOneLineAndKeepTheRest) {
    const WriteCase cases[] = {
        {"empty file", "", "Key", "1", "[Kehrwisch]\r\nKey=1\r\n"},
        {"replaces only the exact key", "[Kehrwisch]\r\nLogFileNew=1\r\nLogFile=0\r\n", "LogFile",
         "1", "[Kehrwisch]\r\nLogFileNew=1\r\nLogFile=1\r\n"},
        {"key compared without case", "[Kehrwisch]\r\nlogfile = 0\r\n", "LogFile", "1",
         "[Kehrwisch]\r\nLogFile=1\r\n"},
        {"value holding =", "[Kehrwisch]\r\n", "Key", "a=b", "[Kehrwisch]\r\nKey=a=b\r\n"},
        {"new key goes before the next section", "[Kehrwisch]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n",
         "C", "3", "[Kehrwisch]\r\nA=1\r\n\r\nC=3\r\n[Other]\r\nB=2\r\n"},
        {"key of another section untouched", "[Other]\r\nKey=x\r\n", "Key", "y",
         "[Other]\r\nKey=x\r\n[Kehrwisch]\r\nKey=y\r\n"},
        {"last line without line end", "[Kehrwisch]\r\nA=1", "B", "2",
         "[Kehrwisch]\r\nA=1\r\nB=2\r\n"},
        {"Windows-1252 out", "[Kehrwisch]\r\n", "Name", "Müller",
         "[Kehrwisch]\r\nName=M\xfcller\r\n"},
        {"UTF-8 after a BOM, BOM kept", "\xEF\xBB\xBF[Kehrwisch]\r\nName=x\r\n", "Name", "Müller",
         "\xEF\xBB\xBF[Kehrwisch]\r\nName=Müller\r\n"},
    };
    for (const WriteCase& c : cases) {
        UseIniFile(c.before);
        // A SetConfig result of 0 means the value was written.
        EXPECT_EQ(SetConfig(ctx(), kSection, c.key, c.value), 0) << c.name;
        EXPECT_EQ(IniContents(), c.after) << c.name;
    }
}

TEST_F(ConfigStoreIniTest, WritingIntoACorruptFileKeepsEveryForeignLineByteForByte) {
    // Twelve bytes, including a NUL. The explicit length keeps the NUL and the bytes after it in
    // the string.
    const std::string garbage("\x01\x02garbage\x00\xff\xfe", 12);
    const std::string foreign = "[Kehrwisch]\r\n" + garbage + "\r\nno equals sign here\nLF=only\n" +
                                "\xff\xfe=\x80\r\nKey=old\r\n" + std::string("Key\0=x\r\n", 8) +
                                "[Other]\r\nZ=1";
    UseIniFile(foreign);
    ASSERT_EQ(SetConfig(ctx(), kSection, "Key", "new"), 0);
    std::string expected = foreign;
    // 7 is the length of "Key=old", so only those bytes change.
    expected.replace(expected.find("Key=old"), 7, "Key=new");
    EXPECT_EQ(IniContents(), expected);

    ASSERT_EQ(SetConfig(ctx(), kSection, "Added", "1"), 0);
    // The new key goes right before the next section header, after all the foreign lines.
    expected.insert(expected.find("[Other]"), "Added=1\r\n");
    EXPECT_EQ(IniContents(), expected);
}

TEST_F(ConfigStoreIniTest, ABinaryFileIsExtendedNeverTruncated) {
    std::string binary;
    // 4096 generated bytes with every newline removed, so the whole file is one line with no
    // section.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
    binary.erase(std::remove(binary.begin(), binary.end(), '\n'), binary.end());
    UseIniFile(binary);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Key"), "");
    ASSERT_EQ(SetConfig(ctx(), kSection, "Key", "v"), 0);
    // The file gets a line end and a new section appended, and the original bytes stay in front
    // unchanged.
    EXPECT_EQ(IniContents(), binary + "\r\n[Kehrwisch]\r\nKey=v\r\n");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Key"), "v");
}

TEST_F(ConfigStoreIniTest, AValueThatWouldBreakItsLineIsRefusedAndTheFileKept) {
    UseIniFile("[Kehrwisch]\r\nOwn1=C:\\a\r\n");
    // A value containing CR LF would inject lines of its own, so SetConfig refuses it with a
    // nonzero result and logs error 87.
    EXPECT_NE(SetConfig(ctx(), kSection, "Own1", "C:\\b\r\n[Other]\r\nUseIni=1"), 0);
    EXPECT_EQ(IniContents(), "[Kehrwisch]\r\nOwn1=C:\\a\r\n");
    EXPECT_NE(prefix.ErrorLog().find("Fehler bei INISetValue - Fehler: 87"), std::string::npos);
}

// Each kind of unusable INI file gets a fresh prefix. Twenty-five reads must all return "" and
// raise exactly one message box, and the path must be left with the same file type.
TEST(ConfigStoreUnusableIni, IsToldOnceWithItsPathAndLeftAsItIs) {
    using Make = std::function<bool(const std::string&)>;
    const std::vector<std::pair<std::string, Make>> cases = {
        {"folder", [](const std::string& p) { return std::filesystem::create_directory(p); }},
        // Opening or reading these must neither block nor go on for ever.
        {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"link to /dev/zero",
         [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
        // The owner's read right means nothing to root.
        {"unreadable",
         [](const std::string& p) {
             WriteHostFile(p, "[Kehrwisch]\r\nKey=v\r\n");
             // Under root the chmod cannot stop reading, so false skips the case.
             return ::chmod(p.c_str(), 0) == 0 && ::geteuid() != 0;
         }},
    };
    for (const auto& [name, make] : cases) {
        TestPrefix prefix;
        std::filesystem::create_directories(prefix.Host("C:\\Kehrwisch"));
        const std::string host = prefix.Host("C:\\Kehrwisch\\Kehrwisch.ini");
        if (!make(host)) continue;
        // The type is taken before any reads, to compare with afterwards.
        const auto kind = std::filesystem::symlink_status(host).type();
        Session& session = prefix.session();
        session.logs.errorLog = true;
        session.store.iniMode = true;
        for (int i = 0; i < 25; ++i) EXPECT_EQ(GetConfig(session, kSection, "Key"), "") << name;
        ASSERT_EQ(prefix.ui().messages.size(), 1u) << name;
        const FakeUserInterface::Message& told = prefix.ui().messages[0];
        EXPECT_EQ(told.title, " Fehler in Kehrwisch") << name;
        EXPECT_NE(told.text.find("Es trat ein Fehler bei GetConfig auf."), std::string::npos);
        EXPECT_NE(told.text.find("C:\\Kehrwisch\\Kehrwisch.ini: "), std::string::npos)
            << name << ": " << told.text;
        EXPECT_NE(prefix.ErrorLog().find("Fehler bei GetConfig - C:\\Kehrwisch\\Kehrwisch.ini"),
                  std::string::npos)
            << name;
        EXPECT_EQ(std::filesystem::symlink_status(host).type(), kind) << name << ": left as is";
    }
}

TEST_F(ConfigStoreIniTest, FileDeletedWhileRunningSendsWritesAndLaterReadsToTheRegistry) {
    UseIniFile("[Kehrwisch]\r\n");
    // The file disappears after the store has already switched to INI mode.
    std::filesystem::remove(IniHostPath());

    // The write still succeeds, through the registry. The store leaves INI mode, does not recreate
    // the file and logs that it was not found.
    EXPECT_EQ(SetConfig(ctx(), kSection, "ClearMode", "2"), 0);
    EXPECT_FALSE(ctx().store.iniMode);
    EXPECT_FALSE(HostExists(IniHostPath()));
    EXPECT_NE(prefix.ErrorLog().find("Kehrwisch.ini nicht gefunden"), std::string::npos);
    std::string stored;
    EXPECT_EQ(RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\Kehrwisch", "ClearMode", stored),
              0u);
    EXPECT_EQ(stored, "2");
    // Later reads go to the registry too.
    EXPECT_EQ(GetConfig(ctx(), kSection, "ClearMode"), "2");
}

// A user interface whose pending events write another setting, as a click during a long
// rewrite would.
class WritingUserInterface : public FakeUserInterface {
  public:
    // Stays null until the test sets it, so the events do nothing before then.
    Session* ctx = nullptr;
    void ProcessPendingEvents() override {
        FakeUserInterface::ProcessPendingEvents();
        // Only on the first call is SetConfig entered again while the outer rewrite is still
        // running.
        if (ctx && pendingEventCalls == 1) SetConfig(*ctx, kSection, "ClickedMeanwhile", "1");
    }
};

TEST_F(ConfigStoreIniTest, ASettingWrittenByAPendingEventIsNotLost) {
    std::string file = "[Kehrwisch]\r\n";
    // 300 filler lines give the rewrite a large file to work through.
    for (int i = 0; i < 300; ++i) file += "Filler" + std::to_string(i) + "=x\r\n";
    WriteHostFile(IniHostPath(), file);
    WritingUserInterface ui;
    // The session uses this user interface in place of the prefix's own.
    auto own = prefix.SessionWith({.ui = &ui});
    ui.ctx = own.get();
    own->store.iniMode = true;

    ASSERT_EQ(SetConfig(*own, kSection, "Options", "/IECO"), 0);
    // At least one pending-event call has to happen during the write. Both the setting written
    // meanwhile and the outer one must be in the file afterwards.
    EXPECT_GT(ui.pendingEventCalls, 0);
    EXPECT_EQ(GetConfig(*own, kSection, "ClickedMeanwhile"), "1");
    EXPECT_EQ(GetConfig(*own, kSection, "Options"), "/IECO");
}

TEST_F(ConfigStoreIniTest, IniLocation) {
    struct Case {
        const char* fileName;
        const char* commandLine;
        std::string expected;
    };
    const std::string appData = GetSpecialFolder(ctx(), "AppData");
    const Case cases[] = {
        {"Kehrwisch.ini", "", "C:\\Kehrwisch\\Kehrwisch.ini"},
        {"Mine.ini", "/IECO /INI:Mine", "C:\\Kehrwisch\\Mine.ini"},
        {"Kehrwisch.ini", "/ALL /appdata", appData + "\\Kehrwisch\\Kehrwisch.ini"},
        {"D:\\conf\\k.ini", "/APPDATA", "D:\\conf\\k.ini"},
    };
    for (const Case& c : cases) {
        ctx().store.iniFileName = c.fileName;
        ctx().commandLine = c.commandLine;
        EXPECT_EQ(ConfigIniPath(ctx()), c.expected) << c.fileName << " " << c.commandLine;
    }
    // Working out the AppData location also created the Kehrwisch folder there.
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\AppData\\Roaming\\Kehrwisch"));
}

TEST_F(ConfigStoreRegistryTest, TextsNumbersAndDeletion) {
    ASSERT_EQ(SetConfig(ctx(), kSection, "Options", "/IECO/TMP"), 0);
    // An int32 is stored as a DWORD and read back as decimal text.
    ASSERT_EQ(SetConfig(ctx(), kSection, "ClearMode", std::int32_t{3}), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECO/TMP");
    EXPECT_EQ(GetConfig(ctx(), kSection, "ClearMode"), "3");
    platform::RegData data;
    ASSERT_EQ(ctx().services.registry.QueryValue(RegRoot::CurrentUser, "Software\\Kehrwisch",
                                                 "ClearMode", data),
              0u);
    EXPECT_EQ(data.type, platform::RegType::Dword);

    EXPECT_EQ(SetConfig(ctx(), kSection, "Options", ""), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "");
    // The empty value deleted Options, which leaves ClearMode as the key's one value.
    EXPECT_EQ(RegKeyCountValues(ctx(), RegRoot::CurrentUser, "Software\\Kehrwisch"), 1u);
    // Deleting a value that was never set still returns 0.
    EXPECT_EQ(SetConfig(ctx(), kSection, "NeverSet", ""), 0);
}

TEST_F(ConfigStoreRegistryTest, ARefusedRegistryWriteIsReportedNotPassedOffAsSaved) {
    // A FakeRegistry over the prefix's registry whose writes fail with kErrorAccessDenied.
    FakeRegistry failing(prefix.platform().registry());
    failing.failWrites = platform::kErrorAccessDenied;
    auto own = prefix.SessionWith({.registry = &failing});
    // SetConfig passes the registry error through as its result. Nothing is stored, and the log
    // names the error.
    EXPECT_EQ(SetConfig(*own, kSection, "Options", "/ALL"), 5);
    EXPECT_EQ(GetConfig(*own, kSection, "Options"), "");
    EXPECT_NE(prefix.ErrorLog().find("Fehler bei SetConfig - Fehler: 5"), std::string::npos);
}

TEST_F(ConfigStoreRegistryTest, NumbersAndFlags) {
    struct Case {
        const char* stored;
        long number;
        bool flag;
    };
    // A leading blank is skipped and parsing stops at the first non-digit, so " 7x" gives 7. Text
    // with no number gives 0. Among these cases, only "1" gives a true flag.
    const Case cases[] = {{"12", 12, false}, {" 7x", 7, false}, {"", 0, false}, {"-3", -3, false},
                          {"abc", 0, false}, {"1", 1, true},    {"0", 0, false}};
    for (const Case& c : cases) {
        SetConfig(ctx(), kSection, "Value", c.stored);
        EXPECT_EQ(GetConfigNumber(ctx(), "Value"), c.number) << c.stored;
        EXPECT_EQ(GetConfigFlag(ctx(), "Value"), c.flag) << c.stored;
    }
}

}  // namespace
}  // namespace kw::test
