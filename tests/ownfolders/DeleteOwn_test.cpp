// `DeleteOwn` over a test prefix: the folder emptied by its filters and switches, the preview
// counting what the run deletes, and the protected-folder guard whatever leads to the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/ConfigStore.h"
#include "ownfolders/OwnFolderCleaner.h"
#include "support/TestPrefix.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Every test starts with four 5-byte files under C:\Daten, two at the top, one in sub and one in
// sub\deep, so counts and surviving paths show how deep a run went.
class DeleteOwnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* file : {"a.tmp", "b.doc", "sub\\c.tmp", "sub\\deep\\d.doc"})
            prefix.WriteFile(kFolder + std::string("\\") + file, "12345");
    }

    // A fresh session gets one box whose number is n and whose caption and tooltip both hold the
    // folder. The selection points at the local box, which stays valid because the cleaner
    // finishes before Run returns. The session is returned so the test can read its item total and
    // report.
    std::unique_ptr<Session> Run(const std::string& folder, int n = 1, bool preview = false) {
        auto session = prefix.SessionWith();
        session->run.preview = preview;
        ActionBox box{.index = n, .caption = folder, .tooltip = folder};
        Selection selection;
        selection.boxes.push_back(&box);
        OwnFolderCleaner().Run(*session, selection);
        return session;
    }
    void Set(const char* key, const std::string& value) {
        SetConfig(prefix.session(), kSection, key, value);
    }
    bool Exists(const char* file) { return prefix.Exists(kFolder + std::string("\\") + file); }

    static constexpr const char* kFolder = "C:\\Daten";
    test::TestPrefix prefix;
};

// Filters are stored per folder in groups split by "||", so "||*.tmp" gives folder 2 the filter
// *.tmp. "10" turns subfolders off for folder 2, leaving sub untouched and counting 2. In "11|00"
// the group after '|' turns off folder 2's structure switch: all 4 files go, but sub\deep stays.
// The count covers files only, and the emptied folder itself always remains.
TEST_F(DeleteOwnTest, TheFolderIsEmptiedByItsFiltersAndSwitches) {
    struct Case {
        const char* name;
        const char* filter;
        const char* subFolder;
        double count;
        std::vector<const char*> kept;
        bool subfolderKept = true;
    };
    const Case cases[] = {
        {"everything", "", "", 4, {}, false},
        {"include filter", "||*.tmp", "", 2, {"b.doc", "sub\\deep\\d.doc"}},
        {"exclusion filter", "||>*.doc", "", 2, {"b.doc", "sub\\deep\\d.doc"}},
        {"without subfolders", "", "10", 2, {"sub\\c.tmp", "sub\\deep\\d.doc"}},
        {"subfolders stay", "", "11|00", 4, {"sub\\deep"}},
    };
    for (const Case& c : cases) {
        // SetUp is called again so that every case starts from all four files.
        SetUp();
        Set("OwnFilter", c.filter);
        Set("OwnSubFolder", c.subFolder);
        auto session = Run(kFolder, 2);
        EXPECT_EQ(session->run.itemTotal, c.count) << c.name;
        for (const char* kept : c.kept) EXPECT_TRUE(Exists(kept)) << c.name << ": " << kept;
        EXPECT_TRUE(prefix.Exists(kFolder)) << c.name;
        EXPECT_EQ(Exists("sub"), c.subfolderKept) << c.name;
    }
}

// ">*.doc" is a keep filter for folder 1. The preview counts 2 yet deletes nothing, and the real
// run then deletes exactly what the preview counted.
TEST_F(DeleteOwnTest, ThePreviewCountsWhatTheRunDeletes) {
    Set("OwnFilter", ">*.doc");
    auto preview = Run(kFolder, 1, true);
    EXPECT_EQ(preview->run.itemTotal, 2);
    EXPECT_TRUE(Exists("a.tmp"));
    auto run = Run(kFolder);
    EXPECT_EQ(run->run.itemTotal, preview->run.itemTotal);
    EXPECT_FALSE(Exists("a.tmp"));
    // The report names the box number and the folder.
    EXPECT_NE(run->report.Text().find("Ordner 1: C:\\Daten"), std::string::npos);
}

// The home lies in the test's folder; it is reached by its Z: path, by another drive letter and
// by a link, and only an include filter opens it.
TEST_F(DeleteOwnTest, TheHomeIsNeverEmptiedWithoutAnIncludeFilter) {
    // The home gets a settings file and a temporary file, so the run shows whether a deletion
    // happened and whether it reached past the filter.
    const std::string home = prefix.hostEnvironment()["HOME"];
    fs::create_directories(home);
    std::ofstream(home + "/.bashrc") << "settings";
    std::ofstream(home + "/old.tmp") << "temp";
    fs::create_directory_symlink(home, prefix.root() + "/dosdevices/h:");
    fs::create_directory_symlink(home, prefix.Host("C:\\users\\tester\\Documents\\Heim"));
    auto session = prefix.SessionWith();
    const std::vector<std::string> ways = {session->services.files.ToWindowsPath(home), "H:\\",
                                           "C:\\users\\tester\\Documents\\Heim"};
    // Besides no filter and an exclusion filter, the match-all patterns "*.*" and "*" also leave
    // the count at 0 and the settings file in place, whichever of the three paths is used.
    for (const char* filter : {"", "*.*", "*", ">*.doc"}) {
        Set("OwnFilter", filter);
        for (const std::string& way : ways) {
            auto run = Run(way);
            EXPECT_EQ(run->run.itemTotal, 0) << way << " " << filter;
            EXPECT_TRUE(fs::exists(home + "/.bashrc")) << way << " " << filter;
        }
    }
    EXPECT_NE(prefix.ErrorLog().find(
                  "Fehler bei DeleteOwn - System-Verzeichnis ohne Filter nicht erlaubt: H:\\"),
              std::string::npos);
    EXPECT_NE(prefix.ErrorLog().find(
                  "Fehler bei DeleteOwn - System-Verzeichnis mit Ausschlussfilter nicht erlaubt: "),
              std::string::npos);

    Set("OwnFilter", "*.tmp");
    EXPECT_EQ(Run("H:\\")->run.itemTotal, 1);
    EXPECT_TRUE(fs::exists(home + "/.bashrc"));
    EXPECT_FALSE(fs::exists(home + "/old.tmp"));
}

// A box whose caption and tooltip are empty reports nothing. Availability follows the tooltip: box
// 1, with no folder, is unavailable, and box 2, holding C:\Daten, is available.
TEST_F(DeleteOwnTest, AFixedBoxWithoutAFolderDoesNothing) {
    auto session = Run("");
    EXPECT_EQ(session->report.Text(), "");
    std::vector<ActionBox> boxes(2);
    boxes[0].index = 1;
    boxes[1].index = 2;
    boxes[1].tooltip = kFolder;
    OwnFolderCleaner().DecideAvailability(prefix.session(), boxes);
    EXPECT_FALSE(boxes[0].available);
    EXPECT_TRUE(boxes[1].available);
}

}  // namespace
}  // namespace kw
