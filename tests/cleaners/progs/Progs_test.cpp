// The cleaner of further programs: the registry lists, GetRight's history file, the Google
// Toolbar with the chosen profiles, and OpenOffice 1.0, 1.1 and 2.0.
#include <gtest/gtest.h>

#include <filesystem>

#include "cleaners/progs/OpenOffice.h"
#include "cleaners/progs/ProgsCleaner.h"
#include "config/StoredList.h"
#include "support/DispatcherTest.h"

namespace kw::test {
namespace {

// Ends with a backslash, so file paths below are appended to it directly.
constexpr const char* kAppData = "C:\\users\\tester\\AppData\\Roaming\\";

class ProgsTest : public DispatcherTest {
  protected:
    // Clear_Progs is the dispatcher under test. The numbers passed to Run and Preview below select
    // its items, such as 3 for GetRight and 4 for the Google Toolbar.
    ProgsTest() : DispatcherTest(Clear_Progs, "progs_pic") {}

    std::string Read(const std::string& windowsPath) {
        return ReadHostFile(prefix.Host(windowsPath));
    }
};

// Acrobat Reader appears in two key layouts, 4.0 values and 10.0 cRecentFiles subkeys, and both
// are counted. GetRight's Config value points at the history file written in SetUp.
constexpr const char* kLists = R"(
[Software\\Adobe\\Acrobat Reader\\4.0\\AdobeViewer] 1700000000
"avpRecentFile1"="C:\\a.pdf"
"MaxApp"="1"

[Software\\Adobe\\Acrobat Reader\\10.0\\AVGeneral\\cRecentFiles\\c1] 1700000000
"tDIText"="/C/b.pdf"

[Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List] 1700000000
"File1"="C:\\a.rtf"

[Software\\Headlight\\GetRight\\MRU] 1700000000
"MRU1"="http://a.example/x.zip"
"URL1"="http://a.example/x.zip"
"Max"="10"

[Software\\Headlight\\GetRight\\TypedDescs] 1700000000
"1"="Film"

[Software\\Headlight\\GetRight\\Config] 1700000000
"GetRightHST"="C:\\users\\tester\\AppData\\Roaming\\GetRight\\history.hst"

[Software\\Google\\NavClient\\1.1\\History] 1700000000
"1"="kredit"

[Software\\Nico Mak Computing\\WinZip\\filemenu] 1700000000
"filemenu1"="C:\\a.zip"

[Software\\PowerArchiverG\\Files] 1700000000
"Active_File1"="C:\\a.rar"
"Count"="1"
)";

class ProgsListTest : public ProgsTest, public testing::WithParamInterface<ListCase> {
  protected:
    void SetUp() override {
        prefix.AddUserReg(kLists);
        // This file supplies GetRight's fourth entry beside its three list values.
        prefix.WriteFile(std::string(kAppData) + "GetRight\\history.hst", "http://a.example/\r\n");
    }
};

TEST_P(ProgsListTest, PreviewCountsWhatTheRunDeletesAndASecondRunFindsNothing) {
    ExpectListCleared(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ProgsListTest,
    testing::Values(ListCase{"AcrobatReader", 1, "Datei-Liste des Acrobat Reader", 2},
                    ListCase{"WordPad", 2, "Datei-Liste von WordPad", 1},
                    // three values and the history file
                    ListCase{"GetRight", 3, "Datei-Liste von GetRight", 4},
                    ListCase{"GoogleToolbarWithoutProfiles", 4, "Suchbegriffe der Google Toolbar",
                             1},
                    ListCase{"WinZip", 6, "Datei-Liste von WinZip", 1},
                    ListCase{"PowerArchiver", 7, "Datei-Liste von PowerArchiver", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgsTest, GetRightKeepsItsSettingsAndLosesItsHistoryFile) {
    prefix.AddUserReg(kLists);
    const std::string history = std::string(kAppData) + "GetRight\\history.hst";
    prefix.WriteFile(history, "http://a.example/\r\n");
    // Item 3 deletes the history file named by GetRightHST in the registry.
    Run(3);
    EXPECT_FALSE(prefix.Exists(history));
    EXPECT_EQ(ctx().services.registry.OpenKey(platform::RegRoot::CurrentUser,
                                              "Software\\Headlight\\GetRight\\MRU"),
              0);
    // The second run finds no file and tells nobody.
    Run(3);
    EXPECT_EQ(prefix.ErrorLog().find("KillFile"), std::string::npos) << prefix.ErrorLog();
}

TEST_F(ProgsTest, TheGoogleToolbarCutsEveryChosenProfile) {
    const std::string profiles = std::string(kAppData) + "Mozilla\\Firefox\\Profiles\\";
    const std::string history = "\\GoogleToolbarData\\searchhistory.xml";
    const std::string xml =
        "<searchhistory>\r\n<search query=\"kredit\"/>\r\n<search query=\"arzt\"/>\r\n"
        "</searchhistory>\r\n";
    prefix.WriteFile(profiles + "a.default" + history, xml);
    prefix.WriteFile(profiles + "b.default" + history, xml);
    prefix.WriteFile(profiles + "unchosen.default" + history, xml);
    prefix.MakeFolder(profiles + "without.toolbar");
    prefix.WriteFile(std::string(kAppData) + "Google\\Local Search History\\google%2Eweb.w", "x");
    // b.default is stored with a trailing backslash and must still match. without.toolbar has no
    // history file, and unchosen.default is not in the list.
    StoreList(ctx(), kChosenNetscapeProfiles,
              {profiles + "a.default", profiles + "b.default\\", profiles + "without.toolbar"});

    // Two queries in each of the two toolbar profiles plus the Local Search History file give 5.
    const std::vector<std::string> preview = Preview(4);
    EXPECT_EQ(preview.back(), "5 Einträge/Dateien");
    // Preview only counts, so the file is still unchanged.
    EXPECT_EQ(Read(profiles + "a.default" + history), xml);

    EXPECT_EQ(Run(4),
              ResultLine("Suchbegriffe der Google Toolbar", Counted("5 Einträge", "------")));
    // Each search element is removed but the line breaks around it remain, which leaves two empty
    // lines.
    for (const char* profile : {"a.default", "b.default"})
        EXPECT_EQ(Read(profiles + profile + history),
                  "<searchhistory>\r\n\r\n\r\n</searchhistory>\r\n");
    EXPECT_EQ(Read(profiles + "unchosen.default" + history), xml);
    // A chosen profile without the toolbar is no error.
    EXPECT_EQ(prefix.ErrorLog().find("nicht gefunden"), std::string::npos) << prefix.ErrorLog();
}

// OpenOffice 1.0's history list, its installation and user folder.
constexpr const char* kOO10 = "C:\\Program Files\\OpenOffice.org1.0.2\\";
// The 1.1 installation, which keeps its history in Common.xcu under its own user folder.
constexpr const char* kOO11 = "C:\\Program Files\\OpenOffice.org 1.1\\";
constexpr const char* kCommonXml = "user\\instance\\org\\openoffice\\office\\common.xml";
constexpr const char* kCommonXcu = "user\\registry\\data\\org\\openoffice\\Office\\Common.xcu";

// Builds a 1.0 common.xml whose History holds a List of the given URL lines.
std::string CommonXml(const std::string& urls) {
    return "<Common>\r\n<History>\r\n<List>\r\n" + urls + "</List>\r\n</History>\r\n</Common>\r\n";
}

// Preview counts 1 for each Common.xcu written from this text, beside 3 for the 1.0 list.
constexpr const char* kCommonXcuText =
    "<oor:component-data>\r\n <node oor:name=\"History\">\r\n  <node oor:name=\"List\">\r\n"
    "   <node oor:name=\"h0\"><prop oor:name=\"URL\"><value>a</value></prop></node>\r\n"
    "   <node oor:name=\"h1\"><prop oor:name=\"URL\"><value>b</value></prop></node>\r\n"
    "  </node>\r\n </node>\r\n</oor:component-data>\r\n";

class OpenOfficeTest : public ProgsTest {
  protected:
    // configmgr.ini places the user data in the installation's own user folder, which is where
    // common.xml is written.
    void Install10(const std::string& commonXml) {
        prefix.WriteFile(
            std::string(kOO10) + "program\\configmgr.ini",
            "[Bootstrap]\r\nCFG_UserDataURL=${$BootstrapFile:UserInstallation}/user\r\n");
        prefix.WriteFile(std::string(kOO10) + kCommonXml, commonXml);
    }
    void WriteSversion(const std::string& lines) {
        // sversion.ini lives in AppData and maps each installed version to its folder as a file
        // URL.
        prefix.WriteFile(std::string(kAppData) + "sversion.ini", "[Versions]\r\n" + lines);
    }
};

constexpr const char* kBothListed =
    "OpenOffice.org 1.0.2=file:///C:/Program%20Files/OpenOffice.org1.0.2\r\n"
    "OpenOffice.org 1.1.5=file:///C:/Program%20Files/OpenOffice.org%201.1\r\n";

TEST_F(OpenOfficeTest, BothListedVersionsAndTwoPointZeroReportALineEach) {
    WriteSversion(kBothListed);
    Install10(CommonXml("<URL>a</URL>\r\n<URL>b</URL>\r\n<URL>c</URL>\r\n"));
    prefix.WriteFile(std::string(kOO11) + kCommonXcu, kCommonXcuText);
    // 2.0 is found in AppData\OpenOffice.org2 without any sversion.ini entry.
    prefix.WriteFile(std::string(kAppData) + "OpenOffice.org2\\" + kCommonXcu, kCommonXcuText);

    const std::vector<std::string> preview = Preview(5);
    EXPECT_EQ(preview, (std::vector<std::string>{
                           "[Datei-Liste von OpenOffice 1.0.x]", "Detailansicht nicht möglich",
                           "3 Einträge/Dateien", "[Datei-Liste von OpenOffice 1.1.x]",
                           "Detailansicht nicht möglich", "1 Einträge/Dateien",
                           "[Datei-Liste von OpenOffice 2.0]", "Detailansicht nicht möglich",
                           "1 Einträge/Dateien"}));
    EXPECT_EQ(Read(std::string(kOO11) + kCommonXcu), kCommonXcuText);

    const std::string emptied10 = "<Common>\r\n<History>\r\n</History>\r\n</Common>\r\n";
    // The bytes removed are the List lines: "<List>\r\n" 8 + three URL lines of 14 + "</List>\r\n"
    // 9, which makes 59.
    const double cut10 = static_cast<double>(
        CommonXml("<URL>a</URL>\r\n<URL>b</URL>\r\n<URL>c</URL>\r\n").size() - emptied10.size());
    Run(5);
    EXPECT_EQ(Read(std::string(kOO10) + kCommonXml), emptied10);
    // The node keeps its tags and the first character of its line break.
    EXPECT_EQ(Read(std::string(kOO11) + kCommonXcu),
              "<oor:component-data>\r\n <node oor:name=\"History\">\r</node>\r\n"
              "</oor:component-data>\r\n");
    const std::string& report = ctx().report.Text();
    EXPECT_NE(report.find(ResultLine(
                  "Datei-Liste von OpenOffice 1.0.x",
                  Counted("3 Einträge", std::to_string(static_cast<int>(cut10)) + " Byte"))),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Datei-Liste von OpenOffice 1.1.x"), std::string::npos);
    EXPECT_NE(report.find("Datei-Liste von OpenOffice 2.0"), std::string::npos);

    // Clearing the report means only the second run's lines are checked.
    ctx().report.SetText("");
    Run(5);
    for (const char* version : {"1.0.x", "1.1.x", "2.0"})
        EXPECT_NE(ctx().report.Text().find(
                      ResultLine(std::string("Datei-Liste von OpenOffice ") + version,
                                 Counted("0 Einträge", "0 Byte"))),
                  std::string::npos)
            << version << "\n"
            << ctx().report.Text();
}

TEST_F(OpenOfficeTest, AnEmptyHistoryListIsNotRewritten) {
    WriteSversion(kBothListed);
    const std::string xml = CommonXml("");
    Install10(xml);
    const std::string host = prefix.Host(std::string(kOO10) + kCommonXml);
    // The file time is set to the default value, so any rewrite would show up as a changed time.
    std::filesystem::last_write_time(host, std::filesystem::file_time_type{});
    Run(5);
    EXPECT_EQ(ReadHostFile(host), xml);
    EXPECT_EQ(std::filesystem::last_write_time(host), std::filesystem::file_time_type{});
}

TEST_F(OpenOfficeTest, AHistoryWithoutItsEndIsLeftWhole) {
    WriteSversion(kBothListed);
    // Without </History> the list is not cut, and 0 entries and 0 bytes are reported.
    const std::string xml = "<Common>\r\n<History>\r\n<List>\r\n<URL>a</URL>\r\n</List>\r\n";
    Install10(xml);
    Run(5);
    EXPECT_EQ(Read(std::string(kOO10) + kCommonXml), xml);
    EXPECT_NE(ctx().report.Text().find(
                  ResultLine("Datei-Liste von OpenOffice 1.0.x", Counted("0 Einträge", "0 Byte"))),
              std::string::npos);
}

TEST_F(OpenOfficeTest, ACommonXcuThatIsNoXmlIsLeftWholeAndNamed) {
    WriteSversion(kBothListed);
    // The History node ends where an attribute value holds "/>": cut by its tags alone, the
    // file would keep a stray end tag.
    const std::string xcu =
        "<oor:component-data>\r\n <node oor:name=\"History\">\r\n  <prop v=\"/>\">x</node>\r\n"
        "</oor:component-data>\r\n";
    prefix.WriteFile(std::string(kOO11) + kCommonXcu, xcu);
    Run(5);
    EXPECT_EQ(Read(std::string(kOO11) + kCommonXcu), xcu);
    const std::string log = prefix.ErrorLog();  // in Windows-1252
    EXPECT_NE(log.find("XML-Datei nicht lesbar"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string(kOO11) + kCommonXcu + " - Zeile 3: "), std::string::npos);
}

TEST_F(OpenOfficeTest, WithoutSversionOnlyTheLogHearsAndTwoPointZeroStillRuns) {
    // The 1.0 and 1.1 lookups fail into the log only, so the report holds just the 2.0 line.
    Run(5);
    EXPECT_NE(
        prefix.ErrorLog().find("Fehler bei OO: Datei 'sversion.ini' von OpenOffice nicht gefunden"),
        std::string::npos)
        << prefix.ErrorLog();
    EXPECT_EQ(ctx().report.Text(),
              ResultLine("Datei-Liste von OpenOffice 2.0", Counted("0 Einträge", "0 Byte")));
}

TEST_F(OpenOfficeTest, WrongPathsAreNamedInTheReport) {
    // Only the 1.0.2 entry gives a report line. The 2.4 entry does not lead to any 1.1.x line.
    WriteSversion(
        "OpenOffice.org 1.0.2=file:///C:/Nirgends\r\nOpenOffice.org 2.4=file:///C:/x\r\n");
    Run(5);
    const std::string& report = ctx().report.Text();
    EXPECT_NE(report.find("OpenOffice-Pfad aus 'sversion.ini' nicht korrekt"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("1.1.x"), std::string::npos);

    ctx().report.SetText("");
    Install10("");
    // configmgr.ini is still present but common.xml is removed, so the report names the missing
    // file in the resolved user folder.
    std::filesystem::remove(prefix.Host(std::string(kOO10) + kCommonXml));
    WriteSversion("OpenOffice.org 1.0.2=file:///C:/Program%20Files/OpenOffice.org1.0.2\r\n");
    Run(5);
    EXPECT_NE(
        ctx().report.Text().find("Common.xml in '" + std::string(kOO10) + "user\\' nicht gefunden"),
        std::string::npos)
        << ctx().report.Text();
}

struct CountCase {
    const char* name;
    const char* text;
    double count;
};

class OpenOfficeCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(OpenOfficeCountTest, CountsTheUrlsOfTheHistoryList) {
    EXPECT_EQ(GetOpenOfficeCount(GetParam().text), GetParam().count);
}

// Only URLs in a List that comes after History count, and a closing </List> is needed. As
// "Adjacent" shows, each "<URL" start counts even without its ">".
INSTANTIATE_TEST_SUITE_P(
    Texts, OpenOfficeCountTest,
    testing::Values(CountCase{"Two", "<History><List><URL>a</URL><URL>b</URL></List></History>", 2},
                    CountCase{"Empty", "<History><List></List></History>", 0},
                    CountCase{"NoHistory", "<List><URL>a</URL></List>", 0},
                    CountCase{"ListBeforeHistory", "<List><URL>a</URL></List><History>", 0},
                    CountCase{"Unclosed", "<History><List><URL>a</URL>", 0},
                    CountCase{"Adjacent", "<History><List><URL<URL<URL></List>", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kw::test
