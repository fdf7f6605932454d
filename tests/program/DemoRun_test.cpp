// Unattended runs over the demo prefix (data/demo), twice: the first run deletes the traces, the
// second finds none. Home, temp and trash lie in the test's folder. The Windows actions, Opera,
// the own folders and the plug-ins of the demo's own plug-in file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DemoPrefix.h"
#include "cleaners/windows/WindowsFixture.h"
#include "run/CommandLine.h"
#include "run/Startup.h"
#include "session/HeadlessUserInterface.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

// Nine codes in one argument, as many as the result lines the first test expects.
constexpr const char* kCodes = "/RECYCLE/TMP/RUN/DOCS/OS/FF/FPC/NDRIVE/LKEY";

// Splits on CRLF only, so a bare LF stays inside a line. For example, "a\r\nb" gives {"a","b"},
// "a\r\n" gives {"a",""}, and "" gives {""}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `start = end + 2` steps over both separator bytes.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // The rest after the last separator is always pushed, even when it is empty.
    lines.push_back(text.substr(start));
    return lines;
}

// gtest builds a new fixture for every test, so each test gets a freshly built prefix and its
// first run sees all the traces.
class DemoRunTest : public ::testing::Test {
  protected:
    // An ASSERT in SetUp keeps the test body from running over a prefix the script failed to
    // build.
    void SetUp() override { ASSERT_TRUE(demo.built()); }

    /// One unattended run as the program makes it; the lines of its report box.
    std::vector<std::string> RunUnattended(const char* codes = kCodes) {
        // Captures whatever the headless interface writes; an unattended run is expected to write
        // nothing.
        std::ostringstream terminal;
        HeadlessUserInterface ui(terminal);
        // A fresh Context and platform per run. A second run therefore sees only what the first
        // one left in the folders.
        const std::unique_ptr<Context> ctx = demo.MakeContext(ui);
        CommandLine commandLine{{codes}, work.path()};
        // EXPECT rather than ASSERT, so the report lines are still returned and compared when the
        // road differs.
        EXPECT_EQ(StartUp(*ctx, commandLine), StartRoad::Unattended);
        EXPECT_EQ(terminal.str(), "");
        return Lines(ctx->report.Text());
    }

    bool Exists(const std::string& relative) { return HostExists(work / relative); }

    // `demo` must stay declared before `work`, because `work` binds to `demo.work()` during
    // construction.
    DemoPrefix demo;
    const TempDir& work = demo.work();
};

TEST_F(DemoRunTest, FirstRunDeletesTheTracesAndSecondFindsNone) {
    // These strings must match the iterator's paths exactly, since `Snapshot` skips by string
    // equality.
    const std::vector<std::string> changing = {work / "prefix", work / "data/Trash"};
    // Records everything in the work folder except the prefix and the trash, which the runs are
    // meant to change.
    const auto outside = Snapshot(work.path(), changing);

    const std::vector<std::string> first = RunUnattended();
    const std::vector<std::string> expected = {
        ResultLine("Papierkorb", Counted("2 Dateien", "78,12 KB")),
        ResultLine("User-Temp-Verzeichnis", Counted("4 Dateien", "234,4 KB")),
        ResultLine("Ausführen-Einträge im Startmenü", Counted("3 Einträge", "------")),
        ResultLine("Dokumente im Start-Menü", Counted("3 Einträge", "3 Byte")),
        ResultLine("Datei-Liste bei Öffnen/Speichern", Counted("3 Einträge", "------")),
        ResultLine("Datei Such-Liste", Counted("5 Einträge", "------")),
        ResultLine("Computer Such-Liste", Counted("3 Einträge", "------")),
        ResultLine("Netzlaufwerk-Liste", Counted("6 Einträge", "------")),
        ResultLine("LastKey bei Regedit", Counted("1 Eintrag", "------")),
    };
    // After the nine result lines come one unchecked line and then the two total lines.
    ASSERT_GE(first.size(), expected.size() + 3);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + expected.size()), expected);
    // The counts add up: 2+4+3+3+3+5+3+6+1 = 30.
    EXPECT_EQ(first[expected.size() + 1], "Gelöschte Anzahl:             \t30  Einträge/Dateien");
    // The sizes add up as well: 78,12 KB + 234,4 KB + 3 Byte gives 320.033 Byte, and 320.033 /
    // 1024 ≈ 312,5 KB. Decimal comma and thousands dot follow the German locale set in `LANG`.
    EXPECT_EQ(first[expected.size() + 2], "Gelöschte Datenmenge:    \t312,5 KB   (320.033 Byte)");

    // What the actions keep, and what no chosen action names.
    for (const char* kept : {"prefix/drive_c/users/demo/Temp/Low/browser.dat",
                             "prefix/drive_c/users/demo/AppData/Roaming/Microsoft/Windows/Recent/"
                             "Desktop.ini",
                             "prefix/drive_c/users/demo/AppData/Roaming/Microsoft/Windows/Recent/"
                             "AutomaticDestinations/5f7b5f1e01b83767.automaticDestinations-ms",
                             "prefix/drive_c/users/demo/Documents/Tagebuch.txt",
                             "prefix/drive_c/windows/temp/update.tmp"})
        EXPECT_TRUE(Exists(kept)) << kept;
    // Unlike the files kept above, this folder below Temp must be gone.
    EXPECT_FALSE(Exists("prefix/drive_c/users/demo/Temp/Installer"));
    // `fs::is_empty` throws for a missing path, so this check also demands that the folder still
    // exists.
    EXPECT_TRUE(fs::is_empty(work / "data/Trash/files"));

    // The same prefix again; every line must now count zero.
    const std::vector<std::string> second = RunUnattended();
    const std::vector<std::string> zeros = {
        ResultLine("Papierkorb", Counted("0 Dateien", "0 Byte")),
        ResultLine("User-Temp-Verzeichnis", Counted("0 Dateien", "0 Byte")),
        ResultLine("Ausführen-Einträge im Startmenü", Counted("0 Einträge", "------")),
        ResultLine("Dokumente im Start-Menü", Counted("0 Einträge", "0 Byte")),
        ResultLine("Datei-Liste bei Öffnen/Speichern", Counted("0 Einträge", "------")),
        ResultLine("Datei Such-Liste", Counted("0 Einträge", "------")),
        ResultLine("Computer Such-Liste", Counted("0 Einträge", "------")),
        ResultLine("Netzlaufwerk-Liste", Counted("0 Einträge", "------")),
        ResultLine("LastKey bei Regedit", Counted("0 Einträge", "------")),
    };
    // Only the result lines are compared here, not the totals.
    ASSERT_GE(second.size(), zeros.size());
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + zeros.size()), zeros);

    // Both runs together left everything outside the skipped paths exactly as it was, down to
    // sizes, times and bytes.
    EXPECT_EQ(Snapshot(work.path(), changing), outside);
}

TEST_F(DemoRunTest, TheOperaProfileIsFoundByItsInstallationAndEmptied) {
    const std::string profile = "prefix/drive_c/users/demo/AppData/Roaming/Opera/Opera/";
    const std::vector<std::string> first = RunUnattended("/OPCO/OPCA/OPV/OPU/OPD");
    const std::vector<std::string> expected = {
        ResultLine("Cookies des Opera", Counted("3 Cookies", "138 Byte")),
        ResultLine("Cache des Opera", Counted("3 Dateien", "11,71 KB")),
        ResultLine("Verlauf des Opera", Counted("3 Einträge", "191 Byte")),
        ResultLine("URLs des Opera", Counted("3 Einträge", "318 Byte")),
        ResultLine("Download-Liste des Opera", "\t  ----------      \t12 Byte"),
    };
    ASSERT_GE(first.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + expected.size()), expected);
    for (const char* gone :
         {"cookies4.dat", "cache/dcache4.url", "cache/g_0001", "opcache/opr0000A.tmp",
          "global_history.dat", "vlink4.dat", "sessions/autosave.win", "opera.dir",
          "typed_history.xml", "download.dat"})
        EXPECT_FALSE(Exists(profile + gone)) << gone;
    // The cache, opcache and sessions folders lose the listed files but remain.
    for (const char* kept : {"operaprefs.ini", "cache", "opcache", "sessions"})
        EXPECT_TRUE(Exists(profile + kept)) << kept;

    const std::vector<std::string> second = RunUnattended("/OPCO/OPCA/OPV/OPU/OPD");
    // Only the cookie and cache lines are checked on the second run.
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], ResultLine("Cookies des Opera", Counted("0 Cookies", "0 Byte")));
    EXPECT_EQ(second[1], ResultLine("Cache des Opera", Counted("0 Dateien", "0 Byte")));
}

TEST_F(DemoRunTest, InternetExplorerKeepsTheKeptCookieAndItsIndexes) {
    const std::string windows = "prefix/drive_c/users/demo/AppData/Local/Microsoft/Windows/";
    const std::vector<std::string> first = RunUnattended("/IECO/IECA/IEV/IEU/IEAC");
    const std::vector<std::string> expected = {
        ResultLine("Cookies des IE", Counted("2 Cookies", "75 Byte")),
        ResultLine("Cache des IE", Counted("2 Dateien", "19,56 KB")),
        ResultLine("Verlauf des IE", Counted("4 Einträge", "1 Byte")),
        ResultLine("URLs des IE", Counted("2 Einträge", "------")),
        ResultLine("AutoComplete-Einträge des IE", Counted("3 Einträge", "------")),
    };
    ASSERT_GE(first.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + expected.size()), expected);
    // One cookie file is kept and the other deleted, while the index files below survive the run.
    EXPECT_TRUE(Exists(windows + "INetCookies/demo@www.example[1].txt"));
    EXPECT_FALSE(Exists(windows + "INetCookies/demo@shop.example[1].txt"));
    for (const char* index : {"INetCookies/index.dat", "INetCache/Content.IE5/index.dat",
                              "History/History.IE5/index.dat"})
        EXPECT_TRUE(Exists(windows + index)) << index;

    const std::vector<std::string> second = RunUnattended("/IECO/IECA/IEV/IEU/IEAC");
    const std::vector<std::string> zeros = {
        ResultLine("Cookies des IE", Counted("0 Cookies", "0 Byte")),
        ResultLine("Cache des IE", Counted("0 Dateien", "0 Byte")),
        ResultLine("Verlauf des IE", Counted("0 Einträge", "0 Byte")),
        ResultLine("URLs des IE", Counted("0 Einträge", "------")),
        ResultLine("AutoComplete-Einträge des IE", Counted("0 Einträge", "------")),
    };
    ASSERT_GE(second.size(), zeros.size());
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + zeros.size()), zeros);
}

TEST_F(DemoRunTest, OwnFoldersAreEmptiedByTheirFilters) {
    const std::string profile = "prefix/drive_c/users/demo/";
    const std::vector<std::string> first = RunUnattended("/OWN1/OWN2");
    const std::vector<std::string> expected = {
        // The report's column cuts the longer caption.
        ResultLine("Ordner 1: C:\\users\\demo\\Documents\\...", Counted("2 Dateien", "300 Byte")),
        ResultLine("Ordner 2: C:\\users\\demo\\Downloads", Counted("2 Dateien", "1,270 KB")),
    };
    ASSERT_GE(first.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + expected.size()), expected);
    // `is_empty` throws if the folder is missing, so the folder must remain even though it is
    // emptied.
    EXPECT_TRUE(fs::is_empty(work / (profile + "Documents/Notizen")));
    EXPECT_TRUE(Exists(profile + "Downloads/rechnung.pdf")) << "kept by the exclusion filter";
    for (const char* gone : {"Downloads/setup.exe", "Downloads/bilder"})
        EXPECT_FALSE(Exists(profile + gone)) << gone;

    const std::vector<std::string> second = RunUnattended("/OWN1/OWN2");
    // Only folder 2's line is checked on the second run.
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[1],
              ResultLine("Ordner 2: C:\\users\\demo\\Downloads", Counted("0 Dateien", "0 Byte")));
}

TEST_F(DemoRunTest, ThePlugInsOfTheDemosOwnFileDeleteTheirTraces) {
    const std::string app = "prefix/drive_c/users/demo/AppData/";
    const std::vector<std::string> first = RunUnattended("/PLI");
    const std::vector<std::string> expected = {
        ResultLine("Demo EXECUTE", Counted("0 Einträge", "0 Byte")),
        ResultLine("Demo FILE", Counted("2 Einträge", "48,82 KB")),
        ResultLine("Demo INIFILE", Counted("2 Einträge", "23 Byte")),
        ResultLine("Demo KEY", Counted("2 Einträge", "0 Byte")),
        ResultLine("Demo KILLPROCESS", Counted("1 Eintrag", "11 Byte")),
        ResultLine("Demo REGCREATE", Counted("0 Einträge", "0 Byte")),
        ResultLine("Demo SEARCHDIR", Counted("2 Einträge", "14,64 KB")),
        ResultLine("Demo TASK", Counted("1 Eintrag", "1 Byte")),
        ResultLine("Demo TEXTFILE", Counted("2 Einträge", "54 Byte")),
        ResultLine("Demo XMLFILE", Counted("3 Einträge", "38 Byte")),
    };
    ASSERT_GE(first.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + expected.size()), expected);
    for (const std::string& gone :
         {app + "Local/DemoApp/Cache/page1.bin", app + "Local/DemoApp/Cache/img",
          app + "Local/DemoApp/Logs/helper.log", app + "Roaming/DemoApp/session.dat",
          std::string("prefix/drive_c/Program Files/DemoApp/Profiles/default/Cache/a.bin")})
        EXPECT_FALSE(Exists(gone)) << gone;
    for (const std::string& kept :
         {app + "Local/DemoApp/Cache", app + "Local/DemoApp/demoapp.cfg",
          std::string("prefix/drive_c/Program Files/DemoApp/Profiles/work/Bookmarks/list.txt")})
        EXPECT_TRUE(Exists(kept)) << kept;

    // Once more: nothing is left, and the cache plug-in waits for its interval.
    const std::vector<std::string> second = RunUnattended("/PLI");
    ASSERT_GE(second.size(), expected.size());
    // `rfind(..., 0) == 0` is a starts-with test on the second line.
    EXPECT_EQ(second[1].rfind("Demo FILE  -  inaktiv bis:  ", 0), 0u) << second[1];
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i == 1) continue;
        EXPECT_NE(second[i].find("\t  0 Eintr"), std::string::npos) << second[i];
    }
}

TEST_F(DemoRunTest, TheOfficeMultimediaAndProgramListsAreEmptiedOnce) {
    constexpr const char* codes =
        "/ACC/EXCEL/FP/PP/WORD/PB/LU/MP/REAL/PE/PAINT/AR/WP/GR/GTB/OO/WZ/PAV";
    struct Expected {
        const char* caption;
        const char* count;
        const char* size;       ///< of the first run
        const char* sizeAfter;  ///< of the second run
    };
    // Order must match the report; the second run expects "0 Einträge" with `sizeAfter`, where
    // dashes stay dashes and sizes become "0 Byte".
    const Expected lines[] = {
        {"Access Datei-Liste", "2 Einträge", "------", "------"},
        {"Excel Datei-Liste", "2 Einträge", "------", "------"},
        {"FrontPage Datei-Liste", "2 Einträge", "------", "------"},
        {"PowerPoint Datei-Liste", "3 Einträge", "------", "------"},
        {"Word Datei-Liste", "1 Eintrag", "------", "------"},
        {"Publisher Datei-Liste", "2 Einträge", "------", "------"},
        {"Ordner 'Zuletzt verwendet'", "3 Einträge", "1,465 KB", "0 Byte"},
        {"Datei-Liste des Media Players", "3 Einträge", "------", "------"},
        // one machine-wide value, three user keys, two history files, two data files
        {"Datei-Liste des RealPlayers", "8 Einträge", "------", "------"},
        {"Datei-Liste des Photo Editor 3", "2 Einträge", "------", "------"},
        {"Datei-Liste von MS Paint", "1 Eintrag", "------", "------"},
        {"Datei-Liste des Acrobat Reader", "3 Einträge", "------", "------"},
        {"Datei-Liste von WordPad", "2 Einträge", "------", "------"},
        // five values and the history file
        {"Datei-Liste von GetRight", "6 Einträge", "------", "------"},
        // two values, the local search file, two searches of the Firefox profile
        {"Suchbegriffe der Google Toolbar", "5 Einträge", "------", "------"},
        {"Datei-Liste von OpenOffice 1.0.x", "2 Einträge", "83 Byte", "0 Byte"},
        {"Datei-Liste von OpenOffice 1.1.x", "1 Eintrag", "308 Byte", "0 Byte"},
        {"Datei-Liste von OpenOffice 2.0", "1 Eintrag", "314 Byte", "0 Byte"},
        {"Datei-Liste von WinZip", "2 Einträge", "------", "------"},
        {"Datei-Liste von PowerArchiver", "2 Einträge", "------", "------"},
    };
    const std::size_t n = std::size(lines);

    const std::vector<std::string> first = RunUnattended(codes);
    // The twenty result lines, one unchecked line, then the two total lines.
    ASSERT_GE(first.size(), n + 3);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(first[i], ResultLine(lines[i].caption, Counted(lines[i].count, lines[i].size)));
    // The counts of the table sum to 53: 2+2+2+3+1+2+3+3+8+2+1+3+2+6+5+2+1+1+2+2.
    EXPECT_EQ(first[n + 1], "Gelöschte Anzahl:             \t53  Einträge/Dateien");

    const std::string appData = "prefix/drive_c/users/demo/AppData/Roaming/";
    for (const std::string& gone :
         {appData + "Microsoft/Office/Recent/Vortrag.ppt.LNK", appData + "Real/RealPlayer/urls.ini",
          appData + "Real/RealPlayer/History/0001.rhx", appData + "GetRight/history.hst",
          appData + "Google/Local Search History/google%2Eweb.w"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // The list files go, but their folders and the neighbouring files stay.
    for (const std::string& kept :
         {appData + "Microsoft/Office/Recent", appData + "Real/RealPlayer/prefs.txt",
          appData + "Real/RealPlayer/History", appData + "sversion.ini",
          appData + "Mozilla/Firefox/Profiles/kw1demo.default/GoogleToolbarData/"
                    "searchhistory.xml"})
        EXPECT_TRUE(Exists(kept)) << kept;

    const std::vector<std::string> second = RunUnattended(codes);
    ASSERT_GE(second.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(second[i],
                  ResultLine(lines[i].caption, Counted("0 Einträge", lines[i].sizeAfter)));
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

// Reads the whole file as bytes. A missing file yields an empty string, which makes the "kept
// cookie" check fail.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DemoRunTest, ChromiumProfilesOfThePrefixAndTheHostAreCleanedButTheKeptCookie) {
    constexpr const char* kChromiumCodes = "/CRCO/CRCA/CRV/CRU/CRD/CRAC/CRS";
    const std::vector<std::string> first = RunUnattended(kChromiumCodes);
    // Matches whole report lines only.
    const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(first, "=== Chromium: Profil Demo ===")) << "the host's profile";
    EXPECT_TRUE(has(first, "=== Google Chrome: Profil Demo ===")) << "the prefix's profile";
    // Per profile: one cookie, three cache files, a page, a typed page, a download, a form value
    // and a session file.
    EXPECT_TRUE(has(first, "Gelöschte Anzahl:             \t18  Einträge/Dateien"));
    const fs::path chrome =
        work / "prefix/drive_c/users/demo/AppData/Local/Google/Chrome/User Data/Default";
    // The host-side profile lies below `home/.config`, where `XDG_CONFIG_HOME` points, so it too
    // is inside the work folder.
    const fs::path chromium = work / "home/.config/chromium/Default";
    // Searches the raw database bytes of both cookie stores for the kept name and the deleted one.
    for (const fs::path& cookies : {chrome / "Network/Cookies", chromium / "Cookies"}) {
        const std::string bytes = FileBytes(cookies);
        EXPECT_NE(bytes.find("consent"), std::string::npos) << cookies << ": the kept cookie";
        EXPECT_EQ(bytes.find("heise"), std::string::npos) << cookies << ": no trace of the other";
    }
    const std::vector<std::string> second = RunUnattended(kChromiumCodes);
    EXPECT_TRUE(has(second, "Gelöschte Anzahl:             \t0  Einträge/Dateien"));
}

}  // namespace
}  // namespace kw::test
