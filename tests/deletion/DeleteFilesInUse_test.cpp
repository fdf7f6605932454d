/*
 * Runs DeleteFiles over the prefix's temp folder while a child process holds one file open, once
 * for each of the three deletion methods and once for preview. A run must delete the free file,
 * keep the held file and its folder unchanged, and log the held file with the method's own
 * message. Once the child lets go, a run deletes both the file and its folder. Files named
 * index.dat, in any letter case, are treated as in use even when nothing holds them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DeletionFixture.h"
#include "deletion/DeleteFiles.h"
#include "platform/InUseChild.h"

namespace kw {
namespace {

using test::HostExists;
using test::InUseChild;
using test::ReadHostFile;
using testing::HasSubstr;

constexpr const char* kFolder = "C:\\users\\tester\\Temp";
constexpr const char* kHeld = "C:\\users\\tester\\Temp\\session\\lock.db";
constexpr const char* kFree = "C:\\users\\tester\\Temp\\old.tmp";

// Pairs a deletion method number with the error-log prefix it writes for a file in use. PrintTo
// gives gtest a short name for the parameter.
struct MethodCase {
    int method;
    const char* logLine;  ///< the error-log line naming the file in use
    friend void PrintTo(const MethodCase& c, std::ostream* out) { *out << "method " << c.method; }
};

// The temp folder as the cleaners empty it, while a running program holds one file open.
class DeleteFilesInUseTest : public testing::TestWithParam<MethodCase> {
  protected:
    test::TestPrefix prefix;
    std::unique_ptr<Session> ctx = prefix.SessionWith();
    const std::string heldHost = prefix.Host(kHeld);

    void SetUp() override {
        prefix.WriteFile(kHeld, "journal");
        prefix.WriteFile(kFree, "stale");
    }
    double EmptyTemp() {
        // A run calls DeleteFiles twice and adds the counts, so a kept file that a second pass
        // counted would raise the total. A preview changes nothing, so one call is enough.
        const int calls = ctx->run.preview ? 1 : 2;
        double count = 0;
        for (int i = 0; i < calls; ++i)
            count += DeleteFiles(
                *ctx, {.folder = kFolder, .withSubfolders = true, .deleteEmptySubfolders = true});
        return count;
    }
};

TEST_F(DeleteFilesInUseTest, ThePreviewNeitherListsNorCountsAFileInUse) {
    InUseChild child(heldHost);
    ASSERT_TRUE(child.IsHolding());
    ctx->run.preview = true;
    // Only old.tmp is counted and listed, in a single preview group, and the held file keeps its
    // content.
    EXPECT_EQ(EmptyTemp(), 1);
    ASSERT_EQ(ctx->preview.Groups().size(), 1u);
    EXPECT_THAT(ctx->preview.Groups()[0].entries, testing::ElementsAre(kFree));
    EXPECT_EQ(ReadHostFile(heldHost), "journal");
}

TEST_P(DeleteFilesInUseTest, ARunKeepsAFileInUseLogsItAndDeletesItOnceItIsClosed) {
    ctx->run.method = static_cast<DeletionMethod>(GetParam().method);
    InUseChild child(heldHost);
    ASSERT_TRUE(child.IsHolding());

    // With the file held, the two passes together count only old.tmp. After Release the held file
    // is deleted and counts 1. Its now-empty session folder is removed too, because
    // deleteEmptySubfolders is set, and the folder adds nothing to the count.
    EXPECT_EQ(EmptyTemp(), 1);
    EXPECT_FALSE(prefix.Exists(kFree));
    EXPECT_EQ(ReadHostFile(heldHost), "journal") << "kept under its name and unchanged";
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\session")) << "its folder stays";
    EXPECT_THAT(test::ErrorLogText(prefix), HasSubstr(GetParam().logLine + std::string(kHeld)));

    child.Release();
    EXPECT_EQ(EmptyTemp(), 1);
    EXPECT_FALSE(HostExists(heldHost));
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Temp\\session"));
}

// Windows holds every index.dat open while it runs; here nobody does, and yet none goes.
constexpr const char* kIndex = "C:\\users\\tester\\Temp\\Content.IE5\\Index.DAT";

TEST_F(DeleteFilesInUseTest, ThePreviewNeitherListsNorCountsAnIndexDat) {
    prefix.WriteFile(kIndex, "index");
    ctx->run.preview = true;
    // With nothing holding lock.db, old.tmp and lock.db make 2. The index file, spelled here in
    // mixed case, is neither counted nor listed.
    EXPECT_EQ(EmptyTemp(), 2);
    ASSERT_EQ(ctx->preview.Groups().size(), 1u);
    EXPECT_THAT(ctx->preview.Groups()[0].entries, testing::Not(testing::Contains(kIndex)));
}

TEST_P(DeleteFilesInUseTest, EveryMethodKeepsAnIndexDatAsAFileInUse) {
    ctx->run.method = static_cast<DeletionMethod>(GetParam().method);
    prefix.WriteFile(kIndex, "index");
    EXPECT_EQ(EmptyTemp(), 2);
    EXPECT_EQ(ReadHostFile(prefix.Host(kIndex)), "index");
    EXPECT_THAT(test::ErrorLogText(prefix), HasSubstr(GetParam().logLine + std::string(kIndex)));
}

// Method numbers 1 to 3 are cast to DeletionMethod. The name generator turns them into Method1,
// Method2 and Method3 in the test names.
INSTANTIATE_TEST_SUITE_P(EveryMethod, DeleteFilesInUseTest,
                         testing::Values(MethodCase{1, "Fehler bei KillFile: "},
                                         MethodCase{2, "Fehler bei KillToRecycle (32): "},
                                         MethodCase{3, "Fehler bei KillSecure - OpenFile: "}),
                         [](const auto& info) {
                             return "Method" + std::to_string(info.param.method);
                         });

}  // namespace
}  // namespace kw
