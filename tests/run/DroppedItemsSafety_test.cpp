/*
 * Tests RunDroppedItems after the drag question was answered yes. Names holding filter characters
 * must delete only themselves. A folder path containing "|" is refused and logged. ".." after a
 * link resolves as on the host. Protected folders and drives are refused in every spelling. The
 * fixture wraps the arguments in a CommandLine whose working folder is the host form of the
 * documents folder, and passes its Text() as the line. Results are read from the prefix's files,
 * the report, and the error log converted from CP1252.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/CommandLine.h"
#include "run/DroppedItems.h"
#include "support/ContextPrefix.h"
#include "support/FolderSpellings.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Dropped items after the question was answered with yes.
class DroppedItemsSafetyTest : public testing::Test {
  protected:
    ContextPrefix prefix;
    const std::string folder = "C:\\users\\tester\\Documents";

    // dragAnswer stands for the yes already given, and errorLog makes refusals land in the log
    // that the tests read.
    void SetUp() override {
        Context& ctx = prefix.context();
        ctx.start.dragAnswer = true;
        ctx.logs.errorLog = true;
    }
    // Relative arguments resolve against the host form of folder, so "link/../x.txt" starts there.
    void Drop(std::vector<std::string> arguments) {
        const CommandLine commandLine{std::move(arguments), prefix.Host(folder)};
        RunDroppedItems(prefix.context(), commandLine, commandLine.Text());
    }
    bool Exists(const std::string& name) const { return prefix.Exists(folder + "\\" + name); }
};

TEST_F(DroppedItemsSafetyTest, ADroppedFileGoesAloneWhateverItsNameWouldMatch) {
    // Each dropped name, read as a filter, would also take the name beside it.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Track #1.mp3", "Track 51.mp3"}, {"[2020] Bericht.pdf", "2 Bericht.pdf"},
        {"notiz?.txt", "notiz1.txt"},     {"*.log", "system.log"},
        {"alt>neu.txt", "brief.doc"},     {"a:b", "b"},
        {"brief.txt", "BRIEF.TXT"},
    };
    // Every pair gets both files, the dropped one holding "dropped" and the other "kept". Only the
    // dropped paths become arguments, so any match on the neighbour shows up as a missing "beside"
    // file.
    std::vector<std::string> arguments;
    for (const auto& [dropped, beside] : names) {
        prefix.WriteFile(folder + "\\" + dropped, "dropped");
        prefix.WriteFile(folder + "\\" + beside, "kept");
        arguments.push_back(prefix.Host(folder + "\\" + dropped));
    }

    Drop(arguments);

    for (const auto& [dropped, beside] : names) {
        EXPECT_FALSE(Exists(dropped)) << dropped;
        EXPECT_TRUE(Exists(beside)) << beside << " beside " << dropped;
    }
    // Seven dropped names should give a report of seven files, one per name and none for a
    // neighbour.
    EXPECT_THAT(prefix.context().report.Text(), HasSubstr("7 Dateien"));
}

// Cut at "|", the path "a|b" would name the sibling folder "a". The dropped folder must stay, and
// the refusal must be logged with that message.
TEST_F(DroppedItemsSafetyTest, AFolderWhosePathTheLineWouldCutApartIsRefused) {
    prefix.WriteFile(folder + "\\a|b\\x.txt");
    prefix.WriteFile(folder + "\\a\\keep.txt");

    Drop({prefix.Host(folder + "\\a|b")});

    EXPECT_TRUE(Exists("a|b\\x.txt"));
    EXPECT_THAT(Cp1252ToUtf8(prefix.ErrorLog()),
                HasSubstr("Fehler bei DragFolder - Pfad mit \"|\" nicht gelöscht: "));
}

// The link points at deep\inner, so on the host "link/.." is deep and deep\x.txt goes, while the
// x.txt beside the link survives.
TEST_F(DroppedItemsSafetyTest, DotDotAfterALinkMeansWhatItMeansOnTheHost) {
    prefix.WriteFile(folder + "\\deep\\inner\\mine.txt");
    prefix.WriteFile(folder + "\\deep\\x.txt", "the one meant");
    prefix.WriteFile(folder + "\\x.txt", "beside the link");
    fs::create_directory_symlink(prefix.Host(folder + "\\deep\\inner"),
                                 prefix.Host(folder + "\\link"));

    Drop({"link/../x.txt"});

    EXPECT_FALSE(Exists("deep\\x.txt"));
    EXPECT_TRUE(Exists("x.txt"));
}

// A dropped folder is emptied whole: never a protected folder or a drive, however it is written
// (Windows or host spelling, through a link). A folder beside them still goes.
TEST_F(DroppedItemsSafetyTest, ProtectedFoldersAndDrivesAreRefusedInEverySpelling) {
    // The dosdevices link maps drive D: to drive_d, so "D:\." and the host "drive_d/" name the
    // same drive.
    fs::create_directories(prefix.root() + "/drive_d");
    fs::create_symlink("../drive_d", prefix.root() + "/dosdevices/d:");
    const std::string home = prefix.hostEnvironment()["HOME"];
    std::vector<std::string> arguments = {"/", home + "/.", "D:\\.", prefix.root() + "/drive_d/"};
    // Each protected Windows folder is added in every spelling that OtherSpellings returns for it
    // and its host form.
    for (const std::string windowsFolder : {"C:", "C:\\users\\tester", folder.c_str()}) {
        for (const Spelling& spelling : OtherSpellings(windowsFolder, prefix.Host(windowsFolder)))
            arguments.push_back(spelling.path);
    }
    // Through a link on the way; a link dropped itself is only deleted as the link.
    fs::create_directory_symlink(prefix.Host("C:\\users\\tester"), prefix.Host("C:\\profile"));
    // C:\profile links to the user folder, so this reaches the protected Documents folder through
    // a link.
    arguments.push_back(prefix.Host("C:\\profile\\Documents"));
    prefix.WriteFile(folder + "\\beside\\x.txt");
    arguments.push_back(prefix.Host(folder + "\\beside"));

    Drop(arguments);

    EXPECT_FALSE(Exists("beside"));
    const std::string log = Cp1252ToUtf8(prefix.ErrorLog());
    for (const std::string& argument : arguments) {
        if (argument.ends_with("beside")) continue;
        // ArgumentPath with no arguments and the host folder as the working folder gives the path
        // as the log writes it. Every refused argument must appear under that form, followed by
        // CRLF.
        const std::string path =
            ArgumentPath(prefix.context(), {{}, prefix.Host(folder)}, argument);
        EXPECT_THAT(log,
                    HasSubstr("System-Verzeichnis ohne Filter nicht erlaubt: " + path + "\r\n"))
            << argument;
    }
}

}  // namespace
}  // namespace kw::test
