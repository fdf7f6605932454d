// The recycle bin (win(1)): the user's freedesktop.org trash of the test, or a fake bin where a
// test needs a bin that fails or counts its calls.
#include <gtest/gtest.h>

#include "WindowsFixture.h"

namespace kw::test {
namespace {

// SetWindowsVersion writes this key's CurrentVersion value, and the version decides whether the
// action asks the bin to empty at all.
constexpr const char* kNtVersion = "Software\\Microsoft\\Windows NT\\CurrentVersion";

// Query returns the preset `info`. Empty counts each call and returns `emptyResult`. MoveToBin
// reports success without storing anything, so only the preset info decides what the action sees.
class FakeRecycleBin : public platform::RecycleBin {
  public:
    platform::RecycleBinInfo info;
    platform::WinError emptyResult = platform::kErrorSuccess;
    int emptyCalls = 0;

    platform::WinError MoveToBin(std::string_view) override { return platform::kErrorSuccess; }
    platform::RecycleBinInfo Query() override { return info; }
    platform::WinError Empty() override {
        ++emptyCalls;
        return emptyResult;
    }
};

class RecycleBinTest : public WindowsCleanerTest {
  protected:
    /// Deletes two files of 3000 and 1000 bytes into the bin.
    void FillBin() {
        // ASSERT_EQ inside this void helper only leaves FillBin, so a failed move stops the
        // filling but not the calling test.
        for (const auto& [name, size] :
             {std::pair{"alt.doc", 3000}, std::pair{"konto.pdf", 1000}}) {
            const std::string path = std::string("C:\\users\\tester\\Documents\\") + name;
            prefix.WriteFile(path, std::string(size, 'x'));
            ASSERT_EQ(ctx().services.recycleBin.MoveToBin(path), 0u) << path;
        }
    }
    // Asks the session's real bin, not a fake, how many items it holds.
    std::uint64_t ItemsInBin() { return ctx().services.recycleBin.Query().items; }
    // Stores the version string as CurrentVersion under the local machine key.
    void SetWindowsVersion(const char* version) {
        ASSERT_EQ(ctx().services.registry.SetValue(platform::RegRoot::LocalMachine, kNtVersion,
                                                   "CurrentVersion",
                                                   platform::RegData::FromString(version)),
                  platform::kErrorSuccess);
    }
};

// 4000 bytes show as "3,906 KB" (4000 / 1024). A second run appends a CRLF and a new line
// reporting 0 files, because the report keeps the first run's line.
TEST_F(RecycleBinTest, EmptiesTheTrashAndCountsItsFiles) {
    FillBin();
    EXPECT_EQ(Run(1), ResultLine("Papierkorb", Counted("2 Dateien", "3,906 KB")));
    EXPECT_EQ(ctx().run.bytesTotal, 4000);
    EXPECT_EQ(ctx().run.itemTotal, 2);
    EXPECT_TRUE(ctx().report.IsMarkedDone("win_pic", 1));
    EXPECT_EQ(ItemsInBin(), 0u);
    EXPECT_EQ(Run(1), ResultLine("Papierkorb", Counted("2 Dateien", "3,906 KB")) + "\r\n" +
                          ResultLine("Papierkorb", Counted("0 Dateien", "0 Byte")));
}

// Preview counts the bin's 2 entries but shows no detail lines and leaves both files in the bin.
TEST_F(RecycleBinTest, PreviewCountsWithoutDetails) {
    FillBin();
    EXPECT_EQ(Preview(1), (std::vector<std::string>{"[Papierkorb]", "Detailansicht nicht möglich",
                                                    "2 Einträge/Dateien"}));
    EXPECT_EQ(ItemsInBin(), 2u);
}

// When the deletion method is the recycle bin itself, the action stops after the announce line.
// The bin keeps its items, and preview shows only the heading.
TEST_F(RecycleBinTest, MethodIntoTheBinLeavesOnlyTheAnnounceLine) {
    FillBin();
    ctx().run.method = DeletionMethod::RecycleBin;
    EXPECT_EQ(Run(1), "Papierkorb ...");
    EXPECT_EQ(Preview(1), std::vector<std::string>{"[Papierkorb]"});
    EXPECT_EQ(ItemsInBin(), 2u);
    EXPECT_EQ(ctx().run.itemTotal, 0);
}

// `info` is set to 2 items and 4000 bytes, and Empty fails with access denied. The warning box
// carries the error code, the version, and the size and count from Query. The report keeps only
// the announce line and the totals stay 0.
TEST_F(RecycleBinTest, FailureToEmptyShowsTheWarningAndNoResult) {
    FakeRecycleBin bin;
    bin.info = {2, 4000};
    bin.emptyResult = platform::kErrorAccessDenied;
    auto context = prefix.SessionWith({.recycleBin = &bin});
    Clear_Windows(*context, 1);

    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    const FakeUserInterface::Message& box = prefix.ui().messages[0];
    EXPECT_EQ(box.text,
              "Es trat ein Fehler beim Löschen des Papierkorbs auf.Error: 5\nWin-Version: XP\n"
              "FileSize: 3,906 KB\nFileCount: 2");
    EXPECT_EQ(box.title, " Kehrwisch");
    EXPECT_EQ(box.kind, MessageKind::Exclamation);
    EXPECT_EQ(context->report.Text(), "Papierkorb ...");
    EXPECT_EQ(context->run.bytesTotal, 0);
    EXPECT_EQ(context->run.itemTotal, 0);
}

struct EmptyBinCase {
    const char* name;
    const char* version;
    int emptyCalls;
};

class EmptyBinTest : public RecycleBinTest, public testing::WithParamInterface<EmptyBinCase> {};

// Vista reports an error for emptying an empty bin, so it is not asked to.
TEST_P(EmptyBinTest, EmptyBinReportsZero) {
    // The fake's info is left at its default, so the bin looks empty. Under "6.0" Empty is never
    // called, under "5.1" it is called once, and both cases report 0 files and 0 bytes.
    SetWindowsVersion(GetParam().version);
    FakeRecycleBin bin;
    auto context = prefix.SessionWith({.recycleBin = &bin});
    Clear_Windows(*context, 1);
    EXPECT_EQ(bin.emptyCalls, GetParam().emptyCalls);
    EXPECT_EQ(context->report.Text(), ResultLine("Papierkorb", Counted("0 Dateien", "0 Byte")));
}

INSTANTIATE_TEST_SUITE_P(Versions, EmptyBinTest,
                         testing::Values(EmptyBinCase{"Vista", "6.0", 0},
                                         EmptyBinCase{"XP", "5.1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With version 4.0 the action writes nothing to the report and never calls Empty, even though
// Query reports one item.
TEST_F(RecycleBinTest, ShellWithoutBinDoesNothing) {
    SetWindowsVersion("4.0");  // NT 4.0: shell 4.00
    FakeRecycleBin bin;
    bin.info = {1, 10};
    auto context = prefix.SessionWith({.recycleBin = &bin});
    Clear_Windows(*context, 1);
    EXPECT_EQ(context->report.Text(), "");
    EXPECT_EQ(bin.emptyCalls, 0);
}

}  // namespace
}  // namespace kw::test
