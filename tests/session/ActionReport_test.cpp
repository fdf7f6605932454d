/*
 * Checks how the report text is built: each action first gets an announce line ("caption ..."),
 * which ReportActionResult replaces with a padded line showing caption, count and freed size, and
 * lines are joined with CRLF. RunAction calls the four functions in the order a run uses them:
 * preview group, announce, result, preview count. In preview mode the counts go into preview
 * groups and the report is left empty.
 */
#include "session/ActionReport.h"

#include <gtest/gtest.h>

#include "support/TestPrefix.h"

namespace kw {
namespace {

// The caption column of a result line: an ASCII caption padded to 34 places.
std::string Column(const std::string& asciiCaption) {
    // Padding counts bytes, so only ASCII captions are passed; "Cookies" gets 7 + 27 blanks.
    return asciiCaption + std::string(34 - asciiCaption.size(), ' ');
}

class ActionReportTest : public testing::Test {
  protected:
    void RunAction(const std::string& caption, double count, CountKind kind, double before,
                   double after, const std::string& pictures = "ie_pic", int index = 1) {
        BeginPreviewGroup(ctx, caption);
        ReportActionStart(ctx, caption);
        ReportActionResult(ctx, {.pictureArray = pictures,
                                 .index = index,
                                 .caption = caption,
                                 .count = count,
                                 .kind = kind,
                                 .sizeBefore = before,
                                 .sizeAfter = after});
        ShowPreviewCount(ctx, count);
    }
    const std::string& Report() { return ctx.report.Text(); }

    test::TestPrefix prefix;
    // Declared after prefix, so it is bound only after the prefix exists.
    Session& ctx = prefix.session();
};

// A second announce goes on a new line after CRLF.
TEST_F(ActionReportTest, AnnounceLineIsCaptionAndDots) {
    ReportActionStart(ctx, "Cookies");
    EXPECT_EQ(Report(), "Cookies ...");
    ReportActionStart(ctx, "Cache");
    EXPECT_EQ(Report(), "Cookies ...\r\nCache ...");
}

struct ResultCase {
    double count;
    CountKind kind;
    double before, after;
    // The expected text after the padded caption column.
    const char* tail;
};

class ResultLineTest : public ActionReportTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(ResultLineTest, ReplacesAnnounceByCaptionCountAndSize) {
    const ResultCase& c = GetParam();
    ReportActionStart(ctx, "Cookies");
    ReportActionResult(ctx, {.pictureArray = "ie_pic",
                             .index = 1,
                             .caption = "Cookies",
                             .count = c.count,
                             .kind = c.kind,
                             .sizeBefore = c.before,
                             .sizeAfter = c.after});
    EXPECT_EQ(Report(), Column("Cookies") + c.tail);
    // The announce length is reset once the result has replaced it.
    EXPECT_EQ(ctx.report.startLineLength, 0u);
}

// Freed size is before minus after, shown in KB with a decimal comma from 1024 bytes up: 2048
// gives 2,000 KB and 5000 - 1000 = 4000 gives 3,906 KB. Smaller amounts show in Byte, for example
// 999. A before value of -1 shows dashes, and a size that grew shows 0 Byte. CaptionOnly leaves
// only the padded caption.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResultLineTest,
    testing::Values(ResultCase{1, CountKind::Files, 2048, 0, "\t  1 Datei       \t2,000 KB"},
                    ResultCase{0, CountKind::Files, 100, 100, "\t  0 Dateien       \t0 Byte"},
                    ResultCase{1, CountKind::Entries, -1, 0, "\t  1 Eintrag       \t------"},
                    ResultCase{2, CountKind::Entries, -1, 500, "\t  2 Einträge       \t------"},
                    // a folder that grew frees nothing
                    ResultCase{1, CountKind::Cookies, 10, 20, "\t  1 Cookie       \t0 Byte"},
                    ResultCase{3, CountKind::Cookies, 999, 0, "\t  3 Cookies       \t999 Byte"},
                    ResultCase{7, CountKind::Dash, 5000, 1000, "\t  ----------      \t3,906 KB"},
                    ResultCase{7, CountKind::Dash, -1, 0, "\t  ----------      \t------"},
                    ResultCase{0, CountKind::CaptionOnly, -1, 0, ""}));

// itemTotal adds the counts: 2 + 0 + 1 = 3.
TEST_F(ActionReportTest, OneLinePerActionInRunOrder) {
    RunAction("Cookies", 2, CountKind::Cookies, 100, 0);
    RunAction("Cache", 0, CountKind::Files, 0, 0);
    RunAction("Verlauf", 1, CountKind::Entries, -1, 0);
    EXPECT_EQ(Report(), Column("Cookies") + "\t  2 Cookies       \t100 Byte\r\n" + Column("Cache") +
                            "\t  0 Dateien       \t0 Byte\r\n" + Column("Verlauf") +
                            "\t  1 Eintrag       \t------");
    EXPECT_EQ(ctx.run.itemTotal, 3);
}

// The announce and the result cut the long caption at different lengths, each followed by dots;
// sizes left out show as dashes.
TEST_F(ActionReportTest, LongCaptionIsShortenedWithDotsInBothLines) {
    const std::string caption = "Ein sehr langer Titel einer Löschaktion mit Überlänge";
    ReportActionStart(ctx, caption);
    EXPECT_EQ(Report(), "Ein sehr langer Titel einer Löschak ...");
    ReportActionResult(ctx, {.pictureArray = "win_pic",
                             .index = 2,
                             .caption = caption,
                             .count = 1,
                             .kind = CountKind::Files});
    EXPECT_EQ(Report(), "Ein sehr langer Titel einer Löscha...\t  1 Datei       \t------");
}

// A CaptionOnly caption is kept whole even when it is wider than the column.
TEST_F(ActionReportTest, CaptionOnlyLineIsNeverShortened) {
    const std::string caption =
        "Common.xml in 'C:\\Programme\\OpenOffice.org\\user' nicht gefunden";
    ReportActionResult(ctx, {.caption = caption, .kind = CountKind::CaptionOnly});
    EXPECT_EQ(Report(), caption);
}

// The column counts characters, not bytes: the 31-character umlaut caption gets three blanks, and
// the next ASCII line has its tab at byte 34.
TEST_F(ActionReportTest, CountColumnLinesUpWithUmlautCaptions) {
    RunAction("Ausführen-Einträge im Startmenü", 1, CountKind::Entries, -1, 0);
    RunAction("Cookies", 1, CountKind::Entries, -1, 0);
    const std::string& report = Report();
    const std::string second = report.substr(report.find("\r\n") + 2);
    EXPECT_EQ(report.substr(0, report.find('\t')), "Ausführen-Einträge im Startmenü   ");
    EXPECT_EQ(second.find('\t'), 34u);
}

// Index 0 sets no done mark, but its line is still written.
TEST_F(ActionReportTest, DoneMarkOnlyForIndexAboveZero) {
    RunAction("Cookies", 1, CountKind::Cookies, -1, 0, "ie_pic", 1);
    RunAction("Drag-Files", 1, CountKind::Files, -1, 0, "", 0);
    EXPECT_TRUE(ctx.report.IsMarkedDone("ie_pic", 1));
    EXPECT_FALSE(ctx.report.IsMarkedDone("", 0));
    EXPECT_EQ(Report(), Column("Cookies") + "\t  1 Cookie       \t------\r\n" +
                            Column("Drag-Files") + "\t  1 Datei       \t------");
}

// A result with no pending announce is added as a new line and leaves the previous result line
// untouched.
TEST_F(ActionReportTest, ResultWithoutAnnounceGetsItsOwnLine) {
    RunAction("Cookies", 1, CountKind::Cookies, -1, 0);
    ReportActionResult(
        ctx, {.caption = "Opera nicht gefunden", .kind = CountKind::CaptionOnly, .sizeBefore = 0});
    EXPECT_EQ(Report(), Column("Cookies") + "\t  1 Cookie       \t------\r\n" +
                            Column("Opera nicht gefunden"));
}

// With no result, "Cookies ..." remains; the next result replaces only its own announce.
TEST_F(ActionReportTest, AnnounceOfAnActionEndedEarlyStays) {
    ReportActionStart(ctx, "Cookies");
    RunAction("Cache", 1, CountKind::Files, -1, 0);
    EXPECT_EQ(Report(), "Cookies ...\r\n" + Column("Cache") + "\t  1 Datei       \t------");
}

// Preview: the report stays empty and nothing is marked done, yet itemTotal still becomes 5. There
// is one group per BeginPreviewGroup, and a zero count adds no entry.
TEST_F(ActionReportTest, PreviewListsCountsAndLeavesReportAlone) {
    ctx.run.preview = true;
    RunAction("Cookies", 5, CountKind::Cookies, -1, 0);
    RunAction("Cache", 0, CountKind::Files, -1, 0);
    EXPECT_EQ(Report(), "");
    EXPECT_FALSE(ctx.report.IsMarkedDone("ie_pic", 1));
    EXPECT_EQ(ctx.run.itemTotal, 5);
    const auto& groups = ctx.preview.Groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].heading, "Cookies");
    EXPECT_EQ(groups[0].entries, std::vector<std::string>{"5 Einträge/Dateien"});
    EXPECT_EQ(groups[1].heading, "Cache");
    EXPECT_TRUE(groups[1].entries.empty());
}

// A real run makes no preview groups, even though BeginPreviewGroup and ShowPreviewCount are
// called.
TEST_F(ActionReportTest, RealRunListsNothing) {
    RunAction("Cookies", 5, CountKind::Cookies, -1, 0);
    EXPECT_TRUE(ctx.preview.Groups().empty());
    EXPECT_EQ(ctx.run.itemTotal, 5);  // counted once, by the result line
}

}  // namespace
}  // namespace kw
