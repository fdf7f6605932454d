// The result step of an action that measured what it freed: only a real run adds the bytes, only
// a preview lists the count.
#include "cleaners/ActionFrame.h"

#include <gtest/gtest.h>

#include "session/Session.h"
#include "support/TestPrefix.h"

namespace kw::test {
namespace {

struct FreedCase {
    bool preview;
    double sizeBefore, sizeAfter;
    double bytesAdded;
    bool markedDone;
    std::size_t listed;
};

TEST(ReportFreedResult, AddsFreedBytesInARealRunAndCountsInAPreview) {
    const FreedCase cases[] = {
        {false, 300, 100, 200, true, 0},
        {false, 100, 300, 0, true, 0},  // the folder grew meanwhile: nothing freed
        {false, kNoSize, 0, 0, true, 0},
        {true, 300, 100, 0, false, 1},  // a preview frees nothing, whatever it measured
    };
    for (const FreedCase& c : cases) {
        TestPrefix prefix;
        Session& session = prefix.session();
        session.run.preview = c.preview;
        if (c.preview) BeginPreviewGroup(session, "Cache");
        ReportFreedResult(session, {.pictureArray = "test_pic",
                                    .index = 2,
                                    .caption = "Cache",
                                    .count = 3,
                                    .kind = CountKind::Files,
                                    .sizeBefore = c.sizeBefore,
                                    .sizeAfter = c.sizeAfter});
        EXPECT_EQ(session.run.bytesTotal, c.bytesAdded) << c.sizeBefore << " " << c.preview;
        EXPECT_EQ(session.run.itemTotal, 3) << "counted once, in either kind of run";
        EXPECT_EQ(session.report.IsMarkedDone("test_pic", 2), c.markedDone);
        std::size_t listed = 0;
        for (const PreviewList::Group& group : session.preview.Groups())
            for (const std::string& entry : group.entries) listed += entry.empty() ? 0 : 1;
        EXPECT_EQ(listed, c.listed);
    }
}

}  // namespace
}  // namespace kw::test
