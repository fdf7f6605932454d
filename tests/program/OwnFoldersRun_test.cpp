// The own folders in whole runs: the codes OWN1 ... OWN4 and NOWN, the saved choice of /HIDDEN,
// and the preview that counts what the run then deletes.
#include <gtest/gtest.h>

#include "config/ConfigStore.h"
#include "ownfolders/OwnFolderCleaner.h"
#include "run/ClearingRun.h"
#include "run/CommandLine.h"
#include "run/OwnFolders.h"
#include "run/Startup.h"
#include "support/ContextPrefix.h"

namespace kw::test {
namespace {

class OwnFoldersRunTest : public ::testing::Test {
  protected:
    // Four folders, each with a top-level a.tmp and a sub\b.txt. `Emptied` looks only at a.tmp.
    void SetUp() override {
        for (const char* folder : {"eins", "zwei", "fuenf", "sechs"}) {
            prefix.WriteFile(std::string("C:\\") + folder + "\\a.tmp");
            prefix.WriteFile(std::string("C:\\") + folder + "\\sub\\b.txt");
        }
        Set("Own1", "C:\\eins");
        Set("Own2", "C:\\zwei");
        Set("NextOwn", "C:\\fuenf||C:\\sechs");
        Set("NextOwnOptions", "10");
        // The test of the codes relies on this filter setting to keep folder 2's sub\b.txt.
        Set("OwnFilter", "||*.tmp");
        // Only the own-folder cleaner is wired, so the run totals count its deletions alone.
        ctx().cleaners = {&ownFolders};
        ctx().dispatch = &dispatch;
    }
    void Set(const char* key, const char* value) { SetConfig(ctx(), kSection, key, value); }
    StartRoad Start(const char* codes) {
        return StartUp(ctx(), CommandLine{{codes}, prefix.root()});
    }
    bool Emptied(const char* folder) {
        return !prefix.Exists(std::string("C:\\") + folder + "\\a.tmp");
    }

    Context& ctx() { return prefix.context(); }
    ContextPrefix prefix;
    OwnFolderCleaner ownFolders;
    // A fixture member, so the pointer stored in the Context stays valid for the whole test.
    const Dispatch dispatch{.createOwnFolderBoxes = &SetOwnCheckBoxes};
};

TEST_F(OwnFoldersRunTest, CodesRunTheirFoldersAndNownTheTickedFurtherOnes) {
    ASSERT_EQ(Start("/OWN2/NOWN"), StartRoad::Unattended);
    EXPECT_FALSE(Emptied("eins"));
    EXPECT_TRUE(Emptied("zwei"));
    EXPECT_TRUE(prefix.Exists("C:\\zwei\\sub\\b.txt")) << "the include filter of folder 2";
    EXPECT_TRUE(Emptied("fuenf"));
    EXPECT_FALSE(prefix.Exists("C:\\fuenf\\sub"));
    EXPECT_FALSE(Emptied("sechs")) << "unticked";
    // zwei loses only a.tmp and fuenf loses both files, 1 + 2 = 3.
    EXPECT_EQ(ctx().run.itemTotal, 3);
}

TEST_F(OwnFoldersRunTest, HiddenRunsTheSavedChoice) {
    // Own4 has no folder set, and /HIDDEN takes this saved choice instead of codes.
    Set("Options", "/Own1/Own4/NOWN/");
    ASSERT_EQ(Start("/HIDDEN"), StartRoad::Unattended);
    EXPECT_TRUE(Emptied("eins"));
    EXPECT_FALSE(Emptied("zwei"));
    EXPECT_TRUE(Emptied("fuenf"));
    EXPECT_FALSE(Emptied("sechs"));
}

TEST_F(OwnFoldersRunTest, ThePreviewCountsWhatTheRunDeletes) {
    Set("Options", "/Own1/Own2/NOWN/");
    // An empty code string gives the interactive road; the preview and the run are then called by
    // hand.
    ASSERT_EQ(Start(""), StartRoad::Interactive);
    RunPreview(ctx());
    const double previewed = ctx().run.itemTotal;
    // eins and fuenf lose both files and zwei only a.tmp, so 2 + 1 + 2 = 5.
    EXPECT_EQ(previewed, 5);
    EXPECT_FALSE(Emptied("eins"));
    // With the preview flag cleared, `RunClearing` deletes, and its total must equal the
    // preview's.
    ctx().run.preview = false;
    RunClearing(ctx());
    EXPECT_EQ(ctx().run.itemTotal, previewed);
    EXPECT_TRUE(Emptied("eins") && Emptied("zwei") && Emptied("fuenf"));
}

}  // namespace
}  // namespace kw::test
