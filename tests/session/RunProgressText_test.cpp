/*
 * Tests the progress line of a run. The verb follows ctx.run.preview, and the file count is
 * grouped by thousands, with "Datei" for exactly one file. The deleted size follows in parentheses
 * only when bytes are non-zero, and a requested stop adds a note. RunStop's flag lasts until
 * ResetRunStop.
 */
#include "session/RunProgressText.h"

#include <gtest/gtest.h>

#include "session/RunStop.h"
#include "support/TestPrefix.h"

namespace kw {
namespace {

struct ProgressCase {
    bool preview;
    double files, bytes;
    bool cancelled;
    std::string text;
};

class RunProgressTextTest : public testing::TestWithParam<ProgressCase> {
  protected:
    test::TestPrefix prefix;
    Session& ctx = prefix.session();
};

TEST_P(RunProgressTextTest, SaysWhatWasDoneSoFar) {
    const ProgressCase& c = GetParam();
    ctx.run.preview = c.preview;
    ctx.run.progress = {.files = c.files, .bytes = c.bytes};
    // AskRunStop sets the stop flag that RunProgressText reads.
    if (c.cancelled) AskRunStop(ctx);
    EXPECT_EQ(RunProgressText(ctx), c.text);
}

// Zero files still read "0 Dateien". Under the prefix's German locale, 3 · 1048576 bytes show as
// 3,000 MB and 12345 files as 12.345. A preview with 2 files and no bytes says "gefunden".
INSTANTIATE_TEST_SUITE_P(
    Cases, RunProgressTextTest,
    testing::Values(ProgressCase{false, 0, 0, false, "Bisher gelöscht: 0 Dateien"},
                    ProgressCase{false, 1, 512, false, "Bisher gelöscht: 1 Datei (512 Byte)"},
                    ProgressCase{false, 12345, 3 * 1048576.0, false,
                                 "Bisher gelöscht: 12.345 Dateien (3,000 MB)"},
                    ProgressCase{true, 2, 0, false, "Bisher gefunden: 2 Dateien"},
                    ProgressCase{false, 3, 0, true,
                                 "Bisher gelöscht: 3 Dateien – wird nach dieser Datei "
                                 "abgebrochen …"}));

// The stop text is kRunCancelledText while stopped and "" after ResetRunStop.
TEST(RunStop, TheButtonStopsOneRunOnly) {
    test::TestPrefix prefix;
    Session& ctx = prefix.session();
    EXPECT_FALSE(RunStopped(ctx));
    AskRunStop(ctx);
    EXPECT_TRUE(RunStopped(ctx));
    EXPECT_EQ(RunStopText(ctx), kRunCancelledText);
    ResetRunStop(ctx);
    EXPECT_FALSE(RunStopped(ctx)) << "the next run starts afresh";
    EXPECT_EQ(RunStopText(ctx), "");
}

}  // namespace
}  // namespace kw
