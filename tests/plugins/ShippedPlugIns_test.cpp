// The shipped plug-in file: every line is one the interpreter understands, and each plug-in,
// run over a fixture home and prefix, deletes what it says and nothing else.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "PlugInFixture.h"
#include "PlugInLint.h"
#include "config/RegistryAccess.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// Reads the plug-in file from the source tree named by KW_SOURCE_DIR. Each call reads the disk
// again, so every test sees the file as it is now.
std::string ShippedText() {
    return ReadHostFile(std::string(KW_SOURCE_DIR) + "/data/KehrwischPlugIns.ini");
}

// Two checks. The lint must report nothing for the shipped file. When KW_TEST_BINARY_DIR is set,
// the copy beside the program must match the source copy byte for byte; without the variable only
// the lint half runs.
TEST(ShippedPlugInsTest, EveryLineIsUnderstood) {
    // Check returns one string per problem, so an empty vector means every line was understood.
    EXPECT_THAT(PlugInLint("KehrwischPlugIns.ini").Check(ShippedText()), IsEmpty());
    // The build puts the file beside the program.
    if (const char* build = std::getenv("KW_TEST_BINARY_DIR")) {
        EXPECT_EQ(ReadHostFile(std::string(build) + "/KehrwischPlugIns.ini"), ShippedText());
    }
}

TEST(ShippedPlugInsTest, TheCheckRejectsLinesItDoesNotUnderstand) {
    const std::string bad =
        "[Versionsinfo]\nBuild=x\n"
        "[P]\nInfo=a\nInfo_en=a\nCHECK=HKEY_CURRENT_USER\n"
        "FILES=C:\\x|*.tmp:>*.log\nFILE2=C:\\x||SUBFOLDER*\nSEARCHDIR=C:\\x\n"
        "XMLFILE=C:\\x.xml\nINIFILE=C:\\x.ini|S|K|DELETE\nTEXTFILE=C:\\x.txt|*end\n"
        "EXECUTE=x.exe||SW_SHOW\nTASK=\nREGCREATE=HKEY_NOWHERE|x\nKEY=HKEY_CURRENT_USER|$WINDIR$\n"
        "FILE3=$VAR9$\\x\nFILE4=$HOME$\nColour=blue\nSHUTDOWN=1\n"
        "[Q]\nFILE=C:\\x\n[p]\nInfo=x\n";
    // The name passed to PlugInLint prefixes every problem as "f.ini:<line>: ".
    const std::vector<std::string> problems = PlugInLint("f.ini").Check(bad);
    // Only message prefixes are pinned, so the wording after them may change. Extra problems are
    // tolerated; only a missing expected one fails, and it is named in the failure output.
    for (const char* expected :
         {"f.ini:1: Versionsinfo holds no whole-number Build", "f.ini:6: a registry CHECK needs",
          "f.ini:7: FILE mixes filters", "f.ini:8: FILE has an unknown subfolder option",
          "f.ini:9: SEARCHDIR needs", "f.ini:10: XMLFILE needs", "f.ini:11: INIFILE needs",
          "f.ini:12: TEXTFILE needs", "f.ini:13: EXECUTE needs", "f.ini:14: TASK and KILLPROCESS",
          "f.ini:15: REGCREATE needs", "f.ini:16: a KEY line replaces no path variable",
          "f.ini:17: the variable VAR9 is not defined", "f.ini:18: $HOME$ is no variable",
          "f.ini:19: a key the interpreter does not know",
          "f.ini:20: a key the interpreter does not know", "f.ini:21: Q has no INFO",
          "f.ini:21: Q has no CHECK line", "f.ini:23: the plug-in p is defined twice"})
        EXPECT_THAT(problems, ::testing::Contains(::testing::StartsWith(expected))) << expected;
}

/// Every file below the prefix folder with its contents, leaving out the program folder (the
/// plug-in file gets `Last`, the logs grow), the registry files and the trash.
std::map<std::string, std::string> Files(const std::string& root) {
    // A sorted map, so two snapshots compare equal only when they hold the same paths with the
    // same contents.
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        // The path is made relative by cutting the root plus one separator, so `root` must not end
        // in a slash. For example, root "/t/p" and file "/t/p/home/.bashrc" give "home/.bashrc".
        const std::string path = it->path().string().substr(root.size() + 1);
        // The excluded folder is skipped as an entry, and disable_recursion_pending stops the
        // iterator from descending into it, so nothing below it enters the map either.
        if (path == "drive_c/Kehrwisch" || path == "home/.local/share/Trash") {
            it.disable_recursion_pending();
            continue;
        }
        // Registry changes are checked through value counts at the end of the run test, not as
        // file contents.
        if (path.ends_with(".reg")) continue;
        // Folders are recorded as "<folder>". A folder a plug-in deletes then shows as a missing
        // key, and a folder it empties but keeps stays in the map.
        files[path] = it->is_directory() ? "<folder>" : ReadHostFile(it->path().string());
    }
    return files;
}

// One plug-in's effect, written as a difference against the snapshot taken just before it runs.
// Every path not listed must come through unchanged.
struct Expectation {
    const char* plugIn;
    std::vector<std::string> deleted;              ///< files and folders below the root
    std::map<std::string, std::string> rewritten;  ///< files with their new contents
};

// The two PickList items must go completely, while the Misc item and the empty HelpBookmarks item
// stay.
const char* kXcu =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"X\"><value>1</value>"
    "</prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Histories/Histories/"
    "org.openoffice.Office.Histories:HistoryInfo['PickList']/ItemList\"><node "
    "oor:name=\"file:///home/u/Bewerbung.odt\" oor:op=\"replace\"><prop oor:name=\"Title\">"
    "<value>Bewerbung</value></prop></node></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Histories/Histories/"
    "org.openoffice.Office.Histories:HistoryInfo['PickList']/OrderList\"><node oor:name=\"0\" "
    "oor:op=\"replace\"><prop oor:name=\"HistoryItemRef\"><value>file:///home/u/Bewerbung.odt"
    "</value></prop></node></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Histories/Histories/"
    "org.openoffice.Office.Histories:HistoryInfo['HelpBookmarks']/ItemList\"/>\n"
    "</oor:items>\n";
// Each removed item leaves its line break behind, which is why "\n\n\n" follows the kept Misc
// item.
const char* kXcuAfter =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"X\"><value>1</value>"
    "</prop></item>\n\n\n"
    "<item oor:path=\"/org.openoffice.Office.Histories/Histories/"
    "org.openoffice.Office.Histories:HistoryInfo['HelpBookmarks']/ItemList\"/>\n"
    "</oor:items>\n";
// The history values are emptied, but the keys and the rest of the file stay.
const char* kVlc =
    "[General]\nqt-privacy-ask=false\n\n[RecentsMRU]\nlist=file:///home/u/Urlaub.mp4, "
    "file:///home/u/Film.mkv\ntimes=0, 12\n";
// Both keys keep their names with nothing after "=".
const char* kVlcAfter = "[General]\nqt-privacy-ask=false\n\n[RecentsMRU]\nlist=\ntimes=\n";
const char* kXbel =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"\n      "
    "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n>\n"
    "  <bookmark href=\"file:///home/u/a.pdf\" added=\"2024-01-01T10:00:00Z\">\n    <info>\n"
    "      <metadata owner=\"http://freedesktop.org\">\n        <bookmark:applications>\n"
    "          <bookmark:application name=\"evince\" exec=\"evince %u\" count=\"1\"/>\n"
    "        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n"
    "  <bookmark href=\"file:///home/u/b.png\" added=\"2024-01-02T10:00:00Z\">\n  </bookmark>\n"
    "</xbel>";
// Each bookmark element is removed with its children, but the indentation before it stays ("  \n
// \n").
const char* kXbelAfter =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"\n      "
    "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n>\n"
    "  \n  \n</xbel>";
const char* kNotepad =
    "<NotepadPlus>\n    <History nbMaxFile=\"10\" inSubMenu=\"no\" customLength=\"-1\">\n"
    "        <File filename=\"C:\\users\\u\\Geheim.txt\" />\n"
    "        <File filename=\"C:\\users\\u\\Brief.txt\" />\n    </History>\n</NotepadPlus>\n";
// The File elements are removed with their content, while the indentation and line breaks around
// them stay.
const char* kNotepadAfter =
    "<NotepadPlus>\n    <History nbMaxFile=\"10\" inSubMenu=\"no\" customLength=\"-1\">\n"
    "        \n        \n    </History>\n</NotepadPlus>\n";
// CRLF line endings, so a rewrite must keep "\r\n" on the lines it leaves.
const char* kIrfan =
    "[Recent Files]\r\nFile1=C:\\a.jpg\r\nFile2=C:\\b.jpg\r\nMax=9\r\n[Viewing]\r\nZoom=1\r\n";
// File1 and File2 go as whole lines with their "\r\n", while Max in the same section and the next
// section stay.
const char* kIrfanAfter = "[Recent Files]\r\nMax=9\r\n[Viewing]\r\nZoom=1\r\n";

class ShippedPlugInRunTest : public PlugInTest {
  protected:
    // Puts the shipped text into the prefix at kShipped, then builds a home and drive tree that
    // holds both targets and near misses.
    void SetUp() override {
        PlugInTest::SetUp();
        WriteHostFile(prefix.Host(kShipped), ShippedText());
        // Besides each plug-in's targets, the tree holds files that must survive. These are
        // home/.cache/other/d.png, .bashrc, the sessionrc next to documents, and notes.txt next to
        // the crash dumps. They make the "nothing else" half of the run test mean something.
        const std::map<std::string, std::string> files = {
            {"home/.cache/thumbnails/normal/a.png", "png"},
            {"home/.cache/thumbnails/large/b.png", "png"},
            {"home/.cache/thumbnails/fail/gnome-thumbnail-factory/c.png", "png"},
            {"home/.cache/other/d.png", "png"},
            {"home/.bash_history", "ssh geheim\n"},
            {"home/.bashrc", "alias l=ls\n"},
            {"home/.zsh_history", ": 1:0;ls\n"},
            {"home/.histfile", "ls\n"},
            {"home/.python_history", "import os\n"},
            {"home/.lesshst", ".less-history-file:\n"},
            {"home/.local/state/lesshst", ".less-history-file:\n"},
            {"home/.sqlite_history", "select 1;\n"},
            {"home/.mysql_history", "SET PASSWORD = 'x';\n"},
            {"home/.mariadb_history", "show databases;\n"},
            {"home/.config/libreoffice/4/user/registrymodifications.xcu", kXcu},
            {"home/.config/vlc/vlc-qt-interface.conf", kVlc},
            {"home/.config/GIMP/2.10/documents", "(document \"file:///home/u/x.xcf\")\n"},
            {"home/.config/GIMP/2.10/sessionrc", "(session-info)\n"},
            {"home/.gimp-2.8/documents", "(document \"file:///home/u/y.xcf\")\n"},
            {"home/.local/share/recently-used.xbel", kXbel},
            {"home/.wine/drive_c/users/tester/AppData/Local/Temp/t1.tmp", "t"},
            {"home/.wine/drive_c/users/tester/AppData/Local/Temp/sub/t2.tmp", "t"},
            {"home/.wine/drive_c/users/tester/Temp/t3.tmp", "t"},
            {"home/.wine/drive_c/users/tester/AppData/Local/CrashDumps/app.dmp", "d"},
            {"home/.wine/drive_c/users/tester/AppData/Local/CrashDumps/notes.txt", "n"},
            {"drive_c/users/tester/AppData/Local/CrashDumps/game.mdmp", "d"},
            {"drive_c/users/tester/AppData/Roaming/Notepad++/config.xml", kNotepad},
            {"drive_c/users/tester/AppData/Roaming/IrfanView/i_view32.ini", kIrfan},
            {"drive_c/users/tester/AppData/Roaming/IrfanView/i_view64.ini", kIrfan},
        };
        for (const auto& [path, contents] : files)
            WriteHostFile(prefix.root() + "/" + path, contents);
        // Every key gets a "Geheim" value first, so a plug-in that deletes whole keys or all
        // values would show up in the counts.
        for (const char* key :
             {"Software\\7-Zip\\Compression", "Software\\7-Zip\\Extraction", "Software\\7-Zip\\FM",
              "Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList",
              "Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList"})
            ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, key, "Geheim", "C:\\x"), 0u);
        // The extra history values on Compression and FM are the ones the plug-in must take, while
        // "Geheim" beside them stays.
        ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, "Software\\7-Zip\\Compression",
                              "ArcHistory", "C:\\a.7z"),
                  0u);
        ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, "Software\\7-Zip\\FM", "FolderHistory",
                              "C:\\b"),
                  0u);
    }

    // The result of CountValues is not checked. Count starts at 0, so if the call leaves it
    // untouched, the answer is 0.
    std::uint32_t Values(const std::string& key) {
        std::uint32_t count = 0;
        ctx().services.registry.CountValues(RegRoot::CurrentUser, key, count);
        return count;
    }
};

TEST_F(ShippedPlugInRunTest, EachPlugInDeletesWhatItSaysAndNothingElse) {
    const std::string wine = "home/.wine/drive_c/users/tester/";
    // One entry per shipped plug-in, in the order they run. The registry-only plug-ins list no
    // file changes, so for them the tree must stay exactly as it was.
    const std::vector<Expectation> expectations = {
        {"Vorschaubilder (Thumbnails)",
         {"home/.cache/thumbnails/normal/a.png", "home/.cache/thumbnails/large/b.png",
          "home/.cache/thumbnails/fail/gnome-thumbnail-factory/c.png"},
         {}},
        {"Bash-Verlauf", {"home/.bash_history"}, {}},
        {"Zsh-Verlauf", {"home/.zsh_history", "home/.histfile"}, {}},
        {"Python-Verlauf", {"home/.python_history"}, {}},
        {"less-Verlauf", {"home/.lesshst", "home/.local/state/lesshst"}, {}},
        {"SQLite-Verlauf", {"home/.sqlite_history"}, {}},
        {"MySQL/MariaDB-Verlauf", {"home/.mysql_history", "home/.mariadb_history"}, {}},
        {"LibreOffice: zuletzt verwendete Dokumente",
         {},
         {{"home/.config/libreoffice/4/user/registrymodifications.xcu", kXcuAfter}}},
        {"VLC: zuletzt geöffnete Medien",
         {},
         {{"home/.config/vlc/vlc-qt-interface.conf", kVlcAfter}}},
        {"GIMP: zuletzt geöffnete Bilder",
         {"home/.config/GIMP/2.10/documents", "home/.gimp-2.8/documents"},
         {}},
        {"GTK: zuletzt verwendete Dateien",
         {},
         {{"home/.local/share/recently-used.xbel", kXbelAfter}}},
        {"Wine: Absturzberichte und Temp",
         {wine + "AppData/Local/Temp/t1.tmp", wine + "AppData/Local/Temp/sub",
          wine + "AppData/Local/Temp/sub/t2.tmp", wine + "Temp/t3.tmp",
          wine + "AppData/Local/CrashDumps/app.dmp",
          "drive_c/users/tester/AppData/Local/CrashDumps/game.mdmp"},
         {}},
        {"7-Zip: Verlauf", {}, {}},
        {"Windows Media Player: zuletzt geöffnet", {}, {}},
        {"Notepad++: zuletzt geöffnete Dateien",
         {},
         {{"drive_c/users/tester/AppData/Roaming/Notepad++/config.xml", kNotepadAfter}}},
        {"IrfanView: zuletzt geöffnete Bilder",
         {},
         {{"drive_c/users/tester/AppData/Roaming/IrfanView/i_view32.ini", kIrfanAfter},
          {"drive_c/users/tester/AppData/Roaming/IrfanView/i_view64.ini", kIrfanAfter}}},
    };
    std::set<std::string> covered;
    for (const Expectation& e : expectations) {
        SCOPED_TRACE(e.plugIn);
        covered.insert(e.plugIn);
        // The snapshot is taken anew before each plug-in, so each expectation is relative to
        // whatever the earlier plug-ins left.
        std::map<std::string, std::string> expected = Files(prefix.root());
        // erase returns 1 only when the path is in the snapshot, so a listed path that does not
        // exist also fails.
        for (const std::string& path : e.deleted) EXPECT_EQ(expected.erase(path), 1u) << path;
        for (const auto& [path, contents] : e.rewritten) {
            // A file to be rewritten must exist beforehand; otherwise the map assignment would
            // quietly add it.
            ASSERT_TRUE(expected.count(path)) << path;
            expected[path] = contents;
        }
        const std::vector<std::string> preview = Preview(e.plugIn);
        // The preview's first entry is the plug-in's own name in square brackets.
        EXPECT_EQ(preview.front(), "[" + std::string(e.plugIn) + "]");
        Run(e.plugIn);
        // Comparing the whole tree catches extra deletions and unexpected rewrites, not just
        // missing ones.
        EXPECT_EQ(Files(prefix.root()), expected);
    }
    EXPECT_EQ(Values("Software\\7-Zip\\Compression"), 1u);  // "Geheim" stays, ArcHistory went
    // FM had "Geheim" and FolderHistory, 2 values; only FolderHistory may go, which leaves 1.
    EXPECT_EQ(Values("Software\\7-Zip\\FM"), 1u);
    // Both list keys lose every value, "Geheim" included.
    EXPECT_EQ(Values("Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList"), 0u);
    EXPECT_EQ(Values("Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList"), 0u);
    // No plug-in run may have logged an error.
    EXPECT_EQ(Log(), "");

    // Every shipped plug-in is covered here.
    for (const PlugInDefinition& section : ReadPlugInDefinitions(ShippedText())) {
        // Versionsinfo holds the build number and is not a plug-in.
        if (section.name != "Versionsinfo") {
            // A plug-in added to the shipped file without an expectation above makes this fail.
            EXPECT_TRUE(covered.count(section.name)) << section.name;
        }
    }
}

}  // namespace
}  // namespace kw::test
