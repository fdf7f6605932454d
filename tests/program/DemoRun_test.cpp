// An unattended run of the Windows actions over the demo prefix (data/demo), twice: the first
// run deletes the traces, the second finds none. Home, temp and trash lie in the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "DemoPrefix.h"
#include "cleaners/windows/WindowsFixture.h"
#include "run/CommandLine.h"
#include "run/Startup.h"
#include "session/HeadlessUserInterface.h"

namespace kw::test {
namespace {

constexpr const char* kCodes = "/RECYCLE/TMP/RUN/DOCS/OS/FF/FPC/NDRIVE/LKEY";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

class DemoRunTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(demo.built()); }

    /// One unattended run as the program makes it; the lines of its report box.
    std::vector<std::string> RunUnattended() {
        std::ostringstream terminal;
        HeadlessUserInterface ui(terminal);
        const std::unique_ptr<Context> ctx = demo.MakeContext(ui);
        CommandLine commandLine{{kCodes}, work.path()};
        EXPECT_EQ(StartUp(*ctx, commandLine), StartRoad::Unattended);
        EXPECT_EQ(terminal.str(), "");
        return Lines(ctx->report.Text());
    }

    bool Exists(const std::string& relative) { return HostExists(work / relative); }

    DemoPrefix demo;
    const TempDir& work = demo.work();
};

TEST_F(DemoRunTest, FirstRunDeletesTheTracesAndSecondFindsNone) {
    const std::vector<std::string> changing = {work / "prefix", work / "data/Trash"};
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
    ASSERT_GE(first.size(), expected.size() + 3);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + expected.size()), expected);
    EXPECT_EQ(first[expected.size() + 1], "Gelöschte Anzahl:             \t30  Einträge/Dateien");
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
    EXPECT_FALSE(Exists("prefix/drive_c/users/demo/Temp/Installer"));
    EXPECT_TRUE(std::filesystem::is_empty(work / "data/Trash/files"));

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
    ASSERT_GE(second.size(), zeros.size());
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + zeros.size()), zeros);

    EXPECT_EQ(Snapshot(work.path(), changing), outside);
}

}  // namespace
}  // namespace kw::test
