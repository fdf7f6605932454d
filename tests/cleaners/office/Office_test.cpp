// The MS Office cleaner: the registry lists of office(1..6) and the folder of recently used
// documents, office(7).
#include <gtest/gtest.h>

#include <span>

#include "cleaners/office/LastUsedFolder.h"
#include "cleaners/office/OfficeCleaner.h"
#include "support/DispatcherTest.h"

namespace kw::test {
namespace {

// Office's folder in the test prefix; the paths of the last-used cases are relative to it.
constexpr const char* kOffice = "C:\\users\\tester\\AppData\\Roaming\\Microsoft\\Office\\";

// A list of every action; Access misses its 8.0 and 10.0 keys, which stops nothing.
constexpr const char* kLists = R"(
[Software\\Microsoft\\Office\\9.0\\Access\\Settings] 1700000000
"MRU1"="C:\\a.mdb"
"Language"="de"

[Software\\Microsoft\\Office\\14.0\\Access\\Settings] 1700000000
"MRU1"="C:\\b.mdb"
"MRU2"="C:\\c.mdb"

[Software\\Microsoft\\Office\\14.0\\Excel\\Place MRU] 1700000000
"Item 1"="[F00000000]*C:\\Finanzen\\"

[Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent Page List] 1700000000
"Page1"="http://intranet/a.htm"

[Software\\Microsoft\\Office\\8.0\\PowerPoint\\Recent File List] 1700000000
"File1"="C:\\a.ppt"

[Software\\Microsoft\\Office\\14.0\\PowerPoint\\Place MRU] 1700000000
"Item 1"="[F00000000]*C:\\Vortraege\\"

[Software\\Microsoft\\Office\\14.0\\Word\\Place MRU] 1700000000
"Item 1"="[F00000000]*C:\\Briefe\\"
"Item 2"="[F00000000]*C:\\Bewerbungen\\"

[Software\\Microsoft\\Office\\14.0\\Publisher\\Recent File List] 1700000000
"File1"="C:\\a.pub"
)";

class OfficeTest : public DispatcherTest {
  protected:
    // The fixture hands Clear_Office and "office_pic" to DispatcherTest. Boxes 1 to 6 are the
    // registry lists and box 7 is the folder of recently used documents.
    OfficeTest() : DispatcherTest(Clear_Office, "office_pic") {}

    // Builds boxes numbered 1 to 7 and lets the cleaner decide. The six list boxes must always be
    // available, so only box 7's answer is returned.
    bool LastUsedAvailable() {
        std::vector<ActionBox> boxes(7);
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i].index = static_cast<int>(i) + 1;
        OfficeCleaner().DecideAvailability(ctx(), boxes);
        for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(boxes[i].available);
        return boxes[6].available;
    }

    bool HasUserKey(const std::string& key) {
        return ctx().services.registry.OpenKey(platform::RegRoot::CurrentUser, key) == 0;
    }
};

class OfficeListTest : public OfficeTest, public testing::WithParamInterface<ListCase> {
  protected:
    // Every list case starts from the same kLists registry.
    void SetUp() override { prefix.AddUserReg(kLists); }
};

TEST_P(OfficeListTest, PreviewCountsWhatTheRunDeletesAndASecondRunFindsNothing) {
    ExpectListCleared(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, OfficeListTest,
    testing::Values(ListCase{"AccessOverMissingVersions", 1, "Access Datei-Liste", 3},
                    ListCase{"ExcelWithoutAutomation", 2, "Excel Datei-Liste", 1},
                    ListCase{"FrontPage", 3, "FrontPage Datei-Liste", 1},
                    ListCase{"PowerPoint", 4, "PowerPoint Datei-Liste", 2},
                    ListCase{"WordWithoutAutomation", 5, "Word Datei-Liste", 2},
                    ListCase{"Publisher", 6, "Publisher Datei-Liste", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeTest, TheAccessKeyKeepsItsOtherSettingsAndEmptiedKeysGo) {
    prefix.AddUserReg(kLists);
    Run(1);
    // The 9.0 key still holds Language and stays; the 14.0 key holds only MRU values, is emptied
    // and is removed.
    EXPECT_TRUE(HasUserKey("Software\\Microsoft\\Office\\9.0\\Access\\Settings"));
    EXPECT_FALSE(HasUserKey("Software\\Microsoft\\Office\\14.0\\Access\\Settings"));
}

TEST_F(OfficeTest, WithoutSettingsOrFolderTheLastUsedBoxCannotRun) {
    // With no registry value and no folder there is no path, so box 7 is unavailable.
    EXPECT_EQ(GetLastUsedPath(ctx()), "");
    EXPECT_FALSE(LastUsedAvailable());
}

struct LastUsedCase {
    const char* name;
    const char* registry;  ///< the value "RecentFiles" of 11.0, "" for none
    const char* folder;    ///< made below Office's folder
    const char* expected;  ///< below Office's folder; "" for none
};

class LastUsedPathTest : public OfficeTest, public testing::WithParamInterface<LastUsedCase> {};

TEST_P(LastUsedPathTest, FindsTheFolder) {
    const LastUsedCase& c = GetParam();
    // An empty registry field writes no value. The doubled backslashes follow the escaping of the
    // registry text format.
    if (*c.registry)
        prefix.AddUserReg(std::string("[Software\\\\Microsoft\\\\Office\\\\11.0\\\\Common\\\\"
                                      "General] 1700000000\n\"RecentFiles\"=\"") +
                          c.registry + "\"\n");
    prefix.MakeFolder(kOffice + std::string(c.folder));
    // The expected path is relative to Office's folder, and availability follows whether a path
    // was found.
    EXPECT_EQ(GetLastUsedPath(ctx()), *c.expected ? kOffice + std::string(c.expected) : "");
    EXPECT_EQ(LastUsedAvailable(), *c.expected != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LastUsedPathTest,
    testing::Values(LastUsedCase{"German", "", "Zuletzt verwendet", "Zuletzt verwendet"},
                    LastUsedCase{"History", "", "History", "History"},
                    LastUsedCase{"RegistryFirst", "Recent", "Zuletzt verwendet", "Recent"},
                    LastUsedCase{"NeitherFolder", "", "Vorlagen", ""},
                    // A value that leads out of Office's folder would empty AppData or more.
                    LastUsedCase{"ParentRefused", "..\\\\..", "Zuletzt verwendet", ""},
                    LastUsedCase{"DriveRefused", "C:\\\\users", "History", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeTest, TheLastUsedFolderIsEmptiedAndStays) {
    const std::string folder = std::string(kOffice) + "Zuletzt verwendet\\";
    // The two links are 300 and 200 bytes, which the result line reports as 500 bytes.
    prefix.WriteFile(folder + "Brief.doc.LNK", std::string(300, 'l'));
    prefix.WriteFile(folder + "alt\\Konto.xls.LNK", std::string(200, 'l'));

    const std::vector<std::string> preview = Preview(7);
    EXPECT_EQ(preview.back(), "2 Einträge/Dateien");
    EXPECT_TRUE(prefix.Exists(folder + "Brief.doc.LNK"));

    EXPECT_EQ(Run(7), ResultLine("Ordner 'Zuletzt verwendet'", Counted("2 Einträge", "500 Byte")));
    // The folder itself stays, while its subfolder alt goes with its link.
    EXPECT_TRUE(prefix.Exists(folder));
    EXPECT_FALSE(prefix.Exists(folder + "alt"));
    EXPECT_EQ(ctx().run.bytesTotal, 500);
}

TEST_F(OfficeTest, AnIndexWithoutActionDoesNothing) {
    prefix.AddUserReg(kLists);
    // Indices outside 1 to 7 select no action and report nothing.
    EXPECT_EQ(Run(8), "");
    EXPECT_EQ(Run(0), "");
}

}  // namespace
}  // namespace kw::test
