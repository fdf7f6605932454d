// The recent documents (win(5)): the Recent folder and the shell's list of recent documents.
#include <gtest/gtest.h>

#include "WindowsFixture.h"

namespace kw::test {
namespace {

// The Recent folder inside the test prefix. The fixture seeds it and the tests check it.
constexpr const char* kRecent = "C:\\users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Recent";
constexpr const char* kRecentDocs =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";
// A minimal desktop list with one bookmark. DesktopListTest writes it to the host and expects it
// back unchanged wherever the list must not be emptied.
constexpr const char* kList =
    "<xbel version=\"1.0\">\n  <bookmark href=\"file:///home/a/Tagebuch.txt\"/>\n</xbel>\n";

class RecentDocumentsTest : public WindowsCleanerTest {
  protected:
    // Seeds three shortcuts of 10, 20 and 30 bytes, two desktop.ini files in different letter
    // case, and one file in each jump-list folder. It also adds the RecentDocs key with two values
    // and a .txt subkey. Backslashes in the registry text are doubled twice: once for C++ and once
    // for the registry file format.
    void SetUp() override {
        const std::string recent = kRecent;
        prefix.WriteFile(recent + "\\Desktop.ini", std::string(5, 'd'));
        prefix.WriteFile(recent + "\\Tagebuch.txt.lnk", std::string(10, 'l'));
        prefix.WriteFile(recent + "\\Konto.pdf.lnk", std::string(20, 'l'));
        prefix.WriteFile(recent + "\\Briefe\\desktop.ini", std::string(5, 'd'));
        prefix.WriteFile(recent + "\\Briefe\\Brief.doc.lnk", std::string(30, 'l'));
        prefix.WriteFile(recent + "\\AutomaticDestinations\\1.automaticDestinations-ms", "j");
        prefix.WriteFile(recent + "\\CustomDestinations\\1.customDestinations-ms", "j");
        prefix.AddUserReg(
            "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\RecentDocs] "
            "1700000000\n\"0\"=hex:41,00,00,00\n\"MRUListEx\"=hex:00,00,00,00,ff,ff,ff,ff\n\n"
            "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\RecentDocs\\\\.txt]"
            " "
            "1700000000\n\"0\"=hex:41,00,00,00\n");
    }

    // The desktop's list sits under the prefix root's home on the host side, not on the Windows
    // drive.
    std::string ListHostPath() const {
        return prefix.root() + "/home/.local/share/recently-used.xbel";
    }

    /// Makes the prefix the program's default one, which stands for the host desktop.
    void UseAsDefaultPrefix() { prefix.hostEnvironment().erase("KEHRWISCH_PREFIX"); }
};

// "3 Einträge" and "60 Byte" count only the shortcuts (10 + 20 + 30). The desktop.ini files and
// the jump-list files stay and add nothing to the count.
TEST_F(RecentDocumentsTest, DeletesTheDocumentsAndKeepsDesktopIniAndJumpLists) {
    const std::string recent = kRecent;
    EXPECT_EQ(Run(5), ResultLine("Dokumente im Start-Menü", Counted("3 Einträge", "60 Byte")));
    EXPECT_EQ(ctx().run.bytesTotal, 60);
    EXPECT_TRUE(ctx().report.IsMarkedDone("win_pic", 5));
    for (const char* kept : {"\\Desktop.ini", "\\Briefe\\desktop.ini",
                             "\\AutomaticDestinations\\1.automaticDestinations-ms",
                             "\\CustomDestinations\\1.customDestinations-ms"})
        EXPECT_TRUE(prefix.Exists(recent + kept)) << kept;
    for (const char* gone : {"\\Tagebuch.txt.lnk", "\\Konto.pdf.lnk", "\\Briefe\\Brief.doc.lnk"})
        EXPECT_FALSE(prefix.Exists(recent + gone)) << gone;
    // The shell forgets its own list together with the folder.
    EXPECT_FALSE(HasKey(kRecentDocs));
}

// Preview reports the same three entries but deletes nothing. The RecentDocs key keeps both of its
// values, "0" and MRUList.
TEST_F(RecentDocumentsTest, PreviewCountsTheSameAndChangesNothing) {
    const std::vector<std::string> lines = Preview(5);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[Dokumente im Start-Menü]");
    EXPECT_EQ(lines.back(), "3 Einträge/Dateien");
    EXPECT_TRUE(prefix.Exists(std::string(kRecent) + "\\Konto.pdf.lnk"));
    EXPECT_EQ(ValueCount(kRecentDocs), 2u);
}

// Points Recent at the user's Desktop through an expandable string in User Shell Folders. The
// action must refuse that folder, count 0 entries and 0 bytes, leave the desktop file in place and
// log the refusal. It also keeps the shell's list, so neither half is emptied.
TEST_F(RecentDocumentsTest, ProtectedFolderIsLeftAloneWithTheShellsList) {
    // A Recent folder that is the desktop would take the user's files with it.
    prefix.AddUserReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\User Shell Folders] "
        "1700000001\n\"Recent\"=str(2):\"%USERPROFILE%\\\\Desktop\"\n");
    prefix.WriteFile("C:\\users\\tester\\Desktop\\Arbeit.odt", "a");
    ctx().logs.errorLog = true;

    EXPECT_EQ(Run(5), ResultLine("Dokumente im Start-Menü", Counted("0 Einträge", "0 Byte")));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Desktop\\Arbeit.odt"));
    // The error log holds single-byte text, so the non-ASCII letter is written here as a byte
    // escape rather than in UTF-8.
    EXPECT_NE(prefix.ErrorLog().find("Fehler bei DeleteRecent - System-Verzeichnis kann nicht "
                                     "gel\xF6scht werden: C:\\users\\tester\\Desktop"),
              std::string::npos)
        << prefix.ErrorLog();
    EXPECT_EQ(ValueCount(kRecentDocs), 2u);
}

// `defaultPrefix` decides whether KEHRWISCH_PREFIX is erased. `preview` picks Preview over Run.
// `expected` is the host list's content afterwards.
struct ListCase {
    const char* name;
    bool defaultPrefix;
    bool preview;
    const char* expected;
};

class DesktopListTest : public RecentDocumentsTest, public testing::WithParamInterface<ListCase> {};

// Only a real run under the default prefix rewrites the host list, leaving the xbel element with
// no bookmarks. Preview, or a run inside a Wine prefix, leaves kList as it was.
TEST_P(DesktopListTest, OnlyTheDefaultPrefixEmptiesTheDesktopsList) {
    const ListCase& c = GetParam();
    WriteHostFile(ListHostPath(), kList);
    if (c.defaultPrefix) UseAsDefaultPrefix();
    // Both branches are cast to void because Preview and Run return different types, and a
    // conditional expression needs one type.
    c.preview ? static_cast<void>(Preview(5)) : static_cast<void>(Run(5));
    EXPECT_EQ(ReadHostFile(ListHostPath()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopListTest,
                         testing::Values(ListCase{"DefaultPrefix", true, false,
                                                  "<xbel version=\"1.0\">\n</xbel>\n"},
                                         ListCase{"DefaultPrefixPreview", true, true, kList},
                                         ListCase{"WinePrefix", false, false, kList}),
                         [](const auto& info) { return std::string(info.param.name); });

// A list that is not XBEL is not rewritten at all, and the refusal is logged.
TEST_F(RecentDocumentsTest, DesktopListThatIsNoXbelStaysAndIsLogged) {
    WriteHostFile(ListHostPath(), "kaputt");
    UseAsDefaultPrefix();
    ctx().logs.errorLog = true;
    Run(5);
    EXPECT_EQ(ReadHostFile(ListHostPath()), "kaputt");
    EXPECT_NE(prefix.ErrorLog().find("Fehler bei DeleteRecent - keine XBEL-Liste"),
              std::string::npos);
}

// The action only empties a list that exists; it never writes a new empty one.
TEST_F(RecentDocumentsTest, MissingDesktopListIsNotCreated) {
    UseAsDefaultPrefix();
    Run(5);
    EXPECT_FALSE(HostExists(ListHostPath()));
}

}  // namespace
}  // namespace kw::test
