// The lists Windows keeps in the registry: Run box (win(4)), open and save dialogs (win(6)),
// searches for files (win(7)) and computers (win(8)), network drives (win(9)), and the last key
// of the registry editor (win(10)).
#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "support/FakeRegistry.h"
#include "support/FileSizeLimit.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

// Ends in a backslash so that subkey names can be appended directly, as kExplorerKey + "RunMRU".
constexpr const char* kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
constexpr const char* kRegedit = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

// Every list, each with the order value ("MRUList") where Windows writes one.
constexpr const char* kAllLists = R"(
[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU] 1700000000
"a"="regedit\\1"
"b"="notepad\\1"
"MRUList"="ba"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\txt] 1700000000
"a"="C:\\Tagebuch.txt"
"b"="C:\\Brief.txt"
"MRUList"="ba"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\*] 1700000000
"a"="C:\\Tagebuch.txt"
"MRUList"="a"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Doc Find Spec MRU] 1700000000
"a"="bewerbung*.doc"
"b"="konto*"
"c"="*.jpg"
"MRUList"="cba"

[Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}\\FilesNamedMRU] 1700000000
"000"="kontoauszug*"
"001"="bewerbung"

[Software\\Microsoft\\Search Assistant\\ACMru\\5603] 1700000000
"000"="gehalt"
"001"="arztbrief"

[Software\\Microsoft\\Search Assistant\\ACMru\\5604] 1700000000
"000"="urlaub"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FindComputerMRU] 1700000000
"a"="NACHBAR-PC"
"MRUList"="a"

[Software\\Microsoft\\Search Assistant\\ACMru\\5647] 1700000000
"000"="NACHBAR-PC"
"001"="DRUCKER"
"002"="SERVER"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Map Network Drive MRU] 1700000000
"a"="\\\\server\\privat"
"MRUList"="a"

[Software\\Microsoft\\Windows NT\\CurrentVersion\\Network\\Persistent Connections] 1700000000
"a"="\\\\server\\privat"
"MRUList"="a"

[Network\\Persistent\\K] 1700000000
"RemotePath"="\\\\server\\archiv"
"UserName"="tester"
)";

// Three searches and their order value, nothing elsewhere.
constexpr const char* kThreeFileSearches = R"(
[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Doc Find Spec MRU] 1700000000
"a"="bewerbung*.doc"
"b"="konto*"
"c"="*.jpg"
"MRUList"="cba"
)";

// `keysKept` must still exist with no values left. `keysGone` must be deleted whole. `count` is
// the number the result line and preview must show.
struct ListCase {
    const char* name;
    int index;
    const char* caption;
    const char* registry;
    int count;
    std::vector<std::string> keysKept;  ///< emptied, below HKEY_CURRENT_USER
    std::vector<std::string> keysGone;
};

// Loads this case's registry text into the user hive before each test, so every case starts from
// the same lists.
class RegistryListTest : public WindowsCleanerTest, public testing::WithParamInterface<ListCase> {
  protected:
    void SetUp() override { prefix.AddUserReg(GetParam().registry); }
};

// The count column shows the case's number of entries, and the size column shows dashes.
TEST_P(RegistryListTest, DeletesTheListAndCountsItsEntries) {
    const ListCase& c = GetParam();
    EXPECT_EQ(Run(c.index),
              ResultLine(c.caption, Counted(std::to_string(c.count) + " Einträge", "------")));
    EXPECT_TRUE(ctx().report.IsMarkedDone("win_pic", c.index));
    for (const std::string& key : c.keysKept) {
        EXPECT_TRUE(HasKey(key)) << key;
        EXPECT_EQ(ValueCount(key), 0u) << key;
    }
    for (const std::string& key : c.keysGone) EXPECT_FALSE(HasKey(key)) << key;
}

// Compares the hive file byte for byte before and after, so preview must not save the registry. A
// count of 0 leaves only the heading line.
TEST_P(RegistryListTest, PreviewCountsTheSameAndWritesNothing) {
    const std::string before = ReadHostFile(prefix.UserRegPath());
    const std::vector<std::string> lines = Preview(GetParam().index);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[" + std::string(GetParam().caption) + "]");
    if (GetParam().count == 0)
        EXPECT_EQ(lines.size(), 1u);
    else
        EXPECT_EQ(lines.back(), std::to_string(GetParam().count) + " Einträge/Dateien");
    EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), before);
}

const std::string kExplorerKey = kExplorer;

// RunBox counts all three values of RunMRU, MRUList included. OpenSave adds 3 and 2 from two
// subkeys and drops the whole OpenSaveMRU key. NetworkDrives adds 2 + 2 + 2 from three keys and
// deletes each of them. NoLists shows that an empty hive reports 0.
INSTANTIATE_TEST_SUITE_P(
    Lists, RegistryListTest,
    testing::Values(
        ListCase{"RunBox",
                 4,
                 "Ausführen-Einträge im Startmenü",
                 kAllLists,
                 3,
                 {kExplorerKey + "RunMRU"},
                 {}},
        ListCase{"OpenSave",
                 6,
                 "Datei-Liste bei Öffnen/Speichern",
                 kAllLists,
                 5,
                 {},
                 {kExplorerKey + "ComDlg32\\OpenSaveMRU"}},
        // 4 + 2 values less the order value, then 2 and 1: the search assistant's lists have
        // no order value, so each of their entries counts
        ListCase{"FileSearches",
                 7,
                 "Datei Such-Liste",
                 kAllLists,
                 8,
                 {kExplorerKey + "Doc Find Spec MRU",
                  "Software\\Microsoft\\Search Assistant\\ACMru\\5603",
                  "Software\\Microsoft\\Search Assistant\\ACMru\\5604"},
                 {}},
        ListCase{"ThreeFileSearches",
                 7,
                 "Datei Such-Liste",
                 kThreeFileSearches,
                 3,
                 {kExplorerKey + "Doc Find Spec MRU"},
                 {}},
        // 2 values less the order value, then 3
        ListCase{"ComputerSearches",
                 8,
                 "Computer Such-Liste",
                 kAllLists,
                 4,
                 {"Software\\Microsoft\\Search Assistant\\ACMru\\5647"},
                 {kExplorerKey + "FindComputerMRU"}},
        ListCase{
            "NetworkDrives",
            9,
            "Netzlaufwerk-Liste",
            kAllLists,
            6,
            {},
            {kExplorerKey + "Map Network Drive MRU",
             "Software\\Microsoft\\Windows NT\\CurrentVersion\\Network\\Persistent Connections",
             "Network\\Persistent"}},
        ListCase{"NoLists", 8, "Computer Such-Liste", "", 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that fails deleted nothing: each list counts 0, and the user hears once which file
// could not be saved and why, however many actions it stopped.
TEST_F(WindowsCleanerTest, AFailedSaveCountsNothingAndIsToldOnce) {
    // 400 values of 40 characters each make the hive file large enough that half its size cannot
    // hold a save.
    std::string filler = "[Filler] 1700000000\n";
    for (int i = 0; i < 400; ++i)
        filler += "\"v" + std::to_string(i) + "\"=\"" + std::string(40, 'x') + "\"\n";
    prefix.AddUserReg(kAllLists + filler);
    ctx().logs.errorLog = true;
    const std::string before = ReadHostFile(prefix.UserRegPath());
    // Counted while writes are still allowed, so the later check after the failed saves compares
    // against a known 3.
    ASSERT_EQ(ValueCount(kExplorerKey + "RunMRU"), 3u);  // read before the disk is full
    {
        // The size limit holds only inside this block. Both actions try to save under it, and the
        // checks below read the file freely.
        FileSizeLimit full(before.size() / 2);
        Run(4);
        Run(6);
    }
    for (const char* caption :
         {"Ausführen-Einträge im Startmenü", "Datei-Liste bei Öffnen/Speichern"})
        EXPECT_NE(ctx().report.Text().find(ResultLine(caption, Counted("0 Einträge", "------"))),
                  std::string::npos)
            << ctx().report.Text();
    EXPECT_EQ(ctx().run.itemTotal, 0);
    EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), before);
    EXPECT_EQ(ValueCount(kExplorerKey + "RunMRU"), 3u);
    // The failure text must appear once in the log (first and last match agree) and in exactly one
    // message box, even though two actions failed to save.
    const std::string told =
        "Registry nicht gespeichert: cannot save " + prefix.UserRegPath() + ": ";
    const std::string log = Cp1252ToUtf8(prefix.ErrorLog());
    EXPECT_NE(log.find("Fehler bei DeletePlugInReg - " + told), std::string::npos) << log;
    EXPECT_EQ(log.find(told), log.rfind(told)) << log;
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_NE(prefix.ui().messages[0].text.find(told), std::string::npos);
}

class LastKeyTest : public WindowsCleanerTest {
  protected:
    // Adds the Regedit key with LastKey plus a second value, View, which must survive the
    // deletion.
    void WithLastKey() {
        prefix.AddUserReg(
            "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Applets\\\\Regedit] "
            "1700000000\n\"LastKey\"=\"HKEY_CURRENT_USER\\\\Software\\\\Geheim\"\n"
            "\"View\"=hex:01\n");
    }
    // QueryValue returns 0 when the value exists.
    bool HasLastKey() {
        platform::RegData data;
        return ctx().services.registry.QueryValue(platform::RegRoot::CurrentUser, kRegedit,
                                                  "LastKey", data) == 0;
    }
};

// Deletes only LastKey and counts it as one entry. View stays, so the key still holds exactly one
// value.
TEST_F(LastKeyTest, DeletesTheValueAndCountsIt) {
    WithLastKey();
    EXPECT_EQ(Run(10), ResultLine("LastKey bei Regedit", Counted("1 Eintrag", "------")));
    EXPECT_FALSE(HasLastKey());
    EXPECT_EQ(ValueCount(kRegedit), 1u);
}

// Preview shows the full path of the value, then a colon and its data. It counts 1 item but leaves
// the value in place.
TEST_F(LastKeyTest, PreviewShowsTheValue) {
    WithLastKey();
    EXPECT_EQ(Preview(10),
              (std::vector<std::string>{"[LastKey bei Regedit]",
                                        "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                                        "CurrentVersion\\Applets\\Regedit\\LastKey:"
                                        "HKEY_CURRENT_USER\\Software\\Geheim",
                                        "1 Einträge/Dateien"}));
    EXPECT_EQ(ctx().run.itemTotal, 1);
    EXPECT_TRUE(HasLastKey());
}

// With no LastKey the result is 0 entries, and the hive file is not rewritten.
TEST_F(LastKeyTest, NoValueReportsZeroAndWritesNothing) {
    const std::string before = ReadHostFile(prefix.UserRegPath());
    EXPECT_EQ(Run(10), ResultLine("LastKey bei Regedit", Counted("0 Einträge", "------")));
    EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), before);
}

// FakeRegistry wraps the prefix's registry and refuses to delete LastKey. The value is then not
// counted, it stays, and the failure is logged.
TEST_F(LastKeyTest, ValueThatCannotBeDeletedIsNotCounted) {
    WithLastKey();
    FakeRegistry registry(prefix.platform().registry());
    registry.undeletableValues = {"LastKey"};
    auto context = prefix.SessionWith({.registry = &registry});
    Clear_Windows(*context, 10);
    EXPECT_EQ(context->report.Text(),
              ResultLine("LastKey bei Regedit", Counted("0 Einträge", "------")));
    EXPECT_TRUE(HasLastKey());
    EXPECT_NE(prefix.ErrorLog().find("Fehler bei Clear_Windows - LastKey nicht gel\xF6scht"),
              std::string::npos);
}

}  // namespace
}  // namespace kw::test
