// A cleaner the program has never heard of, registered at test time beside the real ones: its
// declaration alone gives it a category, boxes, a command-line code, a help line and a preview
// that counts what its run deletes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DemoPrefix.h"
#include "cleaners/ActionFrame.h"
#include "run/CategoryList.h"
#include "run/Cleaners.h"
#include "run/ClearingRun.h"
#include "run/CommandLine.h"
#include "run/HelpText.h"
#include "run/Startup.h"
#include "support/FakeUserInterface.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

// Message ids of the test's own. Start loads German texts for exactly these four, so a caption,
// category or help line that shows one of those texts proves the id was carried through from the
// declaration.
constexpr int kCategoryText = 9001, kPanelText = 9002, kBoxText = 9003, kHelpText = 9004;

// The one row of the array carries kBoxText and kHelpText. The tests later see them as the caption
// of box 1 and as the text of the /NOTES help line.
constexpr BoxRow kNoteRows[] = {{1, "NOTES", "Notes", kBoxText, kHelpText}};
// The code list the help window is built from. The help test expects this code's line to come
// directly before the /PLI line.
constexpr std::string_view kNoteHelp[] = {"NOTES"};
// Everything the program learns about the new cleaner comes from this declaration: the array name,
// the category and panel texts, the row and the help codes. ArrayOf finds the array again by this
// same object.
const BoxArrayDeclaration kNoteBoxes = {.name = "notes",
                                        .pictureName = "notes_pic",
                                        .categoryMessage = kCategoryText,
                                        .panelMessage = kPanelText,
                                        .rows = kNoteRows,
                                        .helpCodes = kNoteHelp};

/// Empties the folder C:\Notizen of the prefix.
class NoteCleaner : public Cleaner {
  public:
    // Returns the very declaration object, which is how ArrayOf(*ctx, kNoteBoxes) ties this
    // cleaner to its array.
    const BoxArrayDeclaration& Boxes() const override { return kNoteBoxes; }
    // Leaves the boxes as they are. The preview test ticks box 1 by hand instead of relying on
    // anything decided here.
    void DecideAvailability(Session&, std::span<ActionBox>) override {}
    // The same Run serves the preview and the real run. The preview test shows that the files
    // survive while ctx->run.preview is set and go once it is cleared. That test also shows the
    // step lists every file under C:\Notizen, including alt\c.txt.
    void Run(Session& session, const Selection&) override {
        ++runs;
        const Step steps[] = {FilesStep{.folder = "C:\\Notizen"}};
        RunStepsAction(session, kNoteBoxes, 1, steps);
    }

    // Counted per call, so the unattended test can prove StartUp ran the cleaner exactly once.
    int runs = 0;
};

class RegisteredCleanerTest : public ::testing::Test {
  protected:
    // Three files, one of them in the subfolder alt. A count of 0 after the run therefore shows
    // that the nested file went too.
    void SetUp() override {
        ASSERT_TRUE(demo.built());
        notes = demo.work() / "prefix/drive_c/Notizen";
        fs::create_directories(notes / "alt");
        for (const char* name : {"a.txt", "b.txt", "alt/c.txt"})
            std::ofstream(notes / name) << name;
    }

    /// A context of the program with the note cleaner wired after the standard ones, its texts in
    /// a language of the test's own.
    std::unique_ptr<Context> Start(std::vector<std::string> arguments) {
        // Each call builds a fresh context. The note cleaner is appended after the standard
        // cleaners, which gives it the place just before the plug-ins.
        auto ctx = demo.MakeContext(ui);
        ctx->cleaners.push_back(&cleaner);
        // With "/NOTES" the unattended run happens inside StartUp, before the test's texts are
        // loaded below. That run therefore uses the ids without the test's captions.
        const StartRoad road = StartUp(*ctx, CommandLine{std::move(arguments), demo.work().path()});
        ctx->language.Load("Notizbuch", {{kCategoryText, "Notizen"},
                                         {kPanelText, "Notizen im Ordner"},
                                         {kBoxText, "Notizen löschen"},
                                         {kHelpText, "leert den Notizordner"}});
        // The captions are reapplied after loading, so that the boxes built during StartUp show
        // the test's texts.
        ApplyCaptions(ctx->actions, ctx->language);
        lastRoad = road;
        return ctx;
    }

    // Counts regular files only, so an emptied folder such as alt that is left behind adds
    // nothing.
    int FilesLeft() const {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(notes))
            if (entry.is_regular_file()) ++count;
        return count;
    }

    DemoPrefix demo;
    FakeUserInterface ui;
    NoteCleaner cleaner;
    fs::path notes;
    StartRoad lastRoad{};
};

TEST_F(RegisteredCleanerTest, GetsACategoryBeforeThePlugInsBoxesAndAHelpLine) {
    const auto ctx = Start({});
    ASSERT_EQ(lastRoad, StartRoad::Interactive);
    const BoxArray array = ArrayOf(*ctx, kNoteBoxes);
    const int category = ctx->actionTable.CategoryOf(array);
    // The new category sits directly before the last category, which is kept for the plug-ins.
    EXPECT_EQ(category, ctx->actionTable.LastCategory() - 1) << "the plug-ins stay last";
    FillListbox(*ctx, true);
    bool listed = false;
    // listed keeps the text check of the last entry for the category. A wrong text in any later
    // duplicate would fail the test.
    for (const CategoryEntry& entry : ctx->actions.categoryList)
        if (entry.category == category) listed = entry.text == "Notizen";
    EXPECT_TRUE(listed);
    ASSERT_EQ(ctx->actions.Count(array), 1);
    EXPECT_EQ(ctx->actions.Box(array, 1)->caption, "Notizen löschen");
    EXPECT_EQ(ctx->actions.Box(array, 1)->category, category);
    const std::string help = GetHelpWindowText(ctx->actionTable, ctx->language).codeList;
    // Checks the line's exact form: the code, a tab, "- ", the help text, CRLF, and then the /PLI
    // line right after it.
    EXPECT_NE(help.find("/NOTES\t- leert den Notizordner\r\n/PLI"), std::string::npos) << help;
}

TEST_F(RegisteredCleanerTest, ItsCodeRunsItUnattended) {
    const auto ctx = Start({"/NOTES"});
    EXPECT_EQ(lastRoad, StartRoad::Unattended);
    EXPECT_EQ(cleaner.runs, 1);
    EXPECT_EQ(FilesLeft(), 0);
    // The switch is recognised whatever the case of its letters: "/Notes" against the declared
    // "NOTES".
    EXPECT_TRUE(IsSwitchArgument(ctx->actionTable, "/Notes"));
}

TEST_F(RegisteredCleanerTest, ItsPreviewCountsWhatItsRunDeletes) {
    const auto ctx = Start({});
    ctx->actions.Box(ArrayOf(*ctx, kNoteBoxes), 1)->ticked = true;
    RunPreview(*ctx);
    EXPECT_EQ(FilesLeft(), 3) << "a preview deletes nothing";
    const auto& groups = ctx->preview.Groups();
    const auto group = std::find_if(groups.begin(), groups.end(), [](const auto& group) {
        return group.heading == "Notizen löschen";
    });
    ASSERT_NE(group, groups.end());
    // The group holds one detail line per file plus a final count line: 3 + 1 = 4.
    EXPECT_EQ(group->entries.size(), 4u) << "three files and the count";
    ctx->run.preview = false;
    RunClearing(*ctx);
    EXPECT_EQ(FilesLeft(), 0);
    EXPECT_NE(ctx->report.Text().find("Notizen löschen"), std::string::npos);
}

}  // namespace
}  // namespace kw::test
