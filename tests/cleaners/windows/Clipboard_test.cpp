// The clipboard (win(11)) and the entry point's answer to an index it does not know.
#include <gtest/gtest.h>

#include <sstream>

#include "WindowsFixture.h"
#include "session/HeadlessUserInterface.h"

namespace kw::test {
namespace {

// A fake user interface that stands in for the clipboard. CountClipboardFormats reports `formats`.
// EmptyClipboard fails when `canEmpty` is false. Otherwise it adds one to `emptied` and sets
// `formats` to 0, so any count taken after emptying sees an empty clipboard.
class ClipboardUserInterface : public FakeUserInterface {
  public:
    int formats = 0;
    bool canEmpty = true;
    int emptied = 0;

    int CountClipboardFormats() override { return formats; }
    bool EmptyClipboard() override {
        if (!canEmpty) return false;
        ++emptied;
        formats = 0;
        return true;
    }
};

class ClipboardTest : public WindowsCleanerTest {
  protected:
    // Sets the fake's format count before the session is built, then hands the session this
    // fixture's `ui` so that Clear_Windows reaches the fake. `ui` is a member, so it outlives
    // every session made here.
    std::unique_ptr<Session> ContextWithClipboard(int formats) {
        ui.formats = formats;
        return prefix.SessionWith({.ui = &ui});
    }
    // Preview has to be switched on before action 11 runs, so the test reads the preview's lines
    // instead of the report.
    std::vector<std::string> PreviewOf(Session& context) {
        context.run.preview = true;
        Clear_Windows(context, 11);
        return PreviewLines(context.preview);
    }

    ClipboardUserInterface ui;
};

struct ClipboardCase {
    const char* name;
    int formats;
    const char* tail;
};

class ClipboardRunTest : public ClipboardTest, public testing::WithParamInterface<ClipboardCase> {};

// With 0 formats the count column reads "0 Einträge". With 3 formats the count column shows dashes
// in place of a number. The size column is dashes in both cases, and either way the clipboard is
// emptied exactly once.
TEST_P(ClipboardRunTest, EmptiesAndShowsDashForContent) {
    auto context = ContextWithClipboard(GetParam().formats);
    Clear_Windows(*context, 11);
    EXPECT_EQ(ui.emptied, 1);
    EXPECT_EQ(context->report.Text(), ResultLine("Windows-Zwischenablage", GetParam().tail));
    EXPECT_TRUE(context->report.IsMarkedDone("win_pic", 11));
    // A real run adds nothing to itemTotal even when formats were present. Preview, by contrast,
    // adds the format count (see below).
    EXPECT_EQ(context->run.itemTotal, 0);
}

INSTANTIATE_TEST_SUITE_P(Contents, ClipboardRunTest,
                         testing::Values(ClipboardCase{"Empty", 0, "\t  0 Einträge       \t------"},
                                         ClipboardCase{"Text", 3, "\t  ----------      \t------"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Preview adds the 3 formats to itemTotal and leaves the clipboard alone, so `emptied` stays 0.
TEST_F(ClipboardTest, PreviewCountsTheFormatsAndKeepsThem) {
    auto context = ContextWithClipboard(3);
    EXPECT_EQ(PreviewOf(*context),
              (std::vector<std::string>{"[Windows-Zwischenablage]", "Detailansicht nicht möglich",
                                        "3 Einträge/Dateien"}));
    EXPECT_EQ(context->run.itemTotal, 3);
    EXPECT_EQ(ui.emptied, 0);
}

// When emptying fails, the report keeps only the announce line with no result. The failure goes to
// the error log instead.
TEST_F(ClipboardTest, ClipboardThatCannotBeEmptiedLeavesTheAnnounceLine) {
    auto context = ContextWithClipboard(2);
    ui.canEmpty = false;
    Clear_Windows(*context, 11);
    EXPECT_EQ(context->report.Text(), "Windows-Zwischenablage ...");
    EXPECT_NE(prefix.ErrorLog().find("Fehler bei Clear_Windows - Zwischenablage nicht geleert"),
              std::string::npos);
}

// HeadlessUserInterface writes to a stream and has no clipboard. The action still reports a
// result, 0 entries with dashes for size.
TEST_F(ClipboardTest, HeadlessThereIsNoClipboard) {
    std::ostringstream out;
    HeadlessUserInterface headless(out);
    auto context = prefix.SessionWith({.ui = &headless});
    Clear_Windows(*context, 11);
    EXPECT_EQ(context->report.Text(),
              ResultLine("Windows-Zwischenablage", Counted("0 Einträge", "------")));
}

// Indexes 0 and 12 fall outside the known actions. Each one produces exactly one message box
// naming the index, with the program's title. Neither touches the report.
TEST_F(WindowsCleanerTest, UnknownIndexIsShownAndChangesNothing) {
    for (int index : {0, 12}) Clear_Windows(ctx(), index);
    ASSERT_EQ(prefix.ui().messages.size(), 2u);
    EXPECT_EQ(prefix.ui().messages[0].text,
              "Windows-Option (0) in Clear_Windows nicht definiert !");
    EXPECT_EQ(prefix.ui().messages[1].text,
              "Windows-Option (12) in Clear_Windows nicht definiert !");
    EXPECT_EQ(prefix.ui().messages[1].title, " Kehrwisch");
    EXPECT_EQ(ctx().report.Text(), "");
}

}  // namespace
}  // namespace kw::test
