// The interpreter of typed steps: registry path specs and folders, for real and as a preview.
#include "cleaners/Steps.h"

#include <gtest/gtest.h>

#include "session/Session.h"
#include "support/TestPrefix.h"

namespace kw::test {
namespace {

// Registry specs written as root|key, and for kOther with a trailing "|*".
constexpr const char* kMru = "HKEY_CURRENT_USER|Software\\Test\\MRU";
constexpr const char* kOther = "HKEY_CURRENT_USER|Software\\Test\\Other|*";
constexpr const char* kThird = "HKEY_CURRENT_USER|Software\\Test\\Third";

class StepsTest : public ::testing::Test {
  protected:
    // Every test starts with three user-registry keys and three files, one of them under the
    // excluded folder keep.
    StepsTest() {
        prefix.AddUserReg(R"([Software\\Test\\MRU] 1700000000
"a"="eins"
"b"="zwei"
"MRUList"="ab"

[Software\\Test\\Other] 1700000000
"x"="drei"

[Software\\Test\\Third] 1700000000
"y"="vier"
)");
        prefix.WriteFile("C:\\work\\a.tmp", std::string(100, 'a'));
        prefix.WriteFile("C:\\work\\sub\\b.log", std::string(50, 'b'));
        prefix.WriteFile("C:\\work\\keep\\c.tmp", std::string(10, 'c'));
    }

    // Preview is set on the shared session before each run, so one test can run a preview and then
    // a real pass over the same data.
    StepsOutcome Run(std::initializer_list<Step> steps, bool preview) {
        session().run.preview = preview;
        const std::vector<Step> list(steps);
        return RunSteps(session(), list);
    }

    Session& session() { return prefix.session(); }
    TestPrefix prefix;
};

TEST_F(StepsTest, AListsOrderValueGoesUncountedAndUnlisted) {
    const auto steps = {Step{RegistryStep{kMru, true, "MRUList"}},
                        Step{RegistryStep{kOther, true, "MRUList"}},
                        Step{RegistryStep{kThird, false}}};
    const StepsOutcome preview = Run(steps, true);
    // 4 = a and b from MRU (the MRUList order value itself is skipped), x from Other, y from
    // Third.
    EXPECT_EQ(preview.count, 4) << "a and b without their order value, x; y on its own";
    std::size_t listed = 0;
    for (const PreviewList::Group& group : session().preview.Groups())
        listed += group.entries.size();
    EXPECT_EQ(listed, 4u) << "one line per counted entry";
    EXPECT_TRUE(prefix.Exists("C:\\work\\a.tmp"));

    const StepsOutcome real = Run(steps, false);
    EXPECT_EQ(real.count, preview.count);
    EXPECT_EQ(real.sizeBefore, kNoSize) << "registry steps measure no size";
    // values starts at 1, so the expected 0 proves that CountValues wrote it.
    std::uint32_t values = 1;
    EXPECT_EQ(session().services.registry.CountValues(platform::RegRoot::CurrentUser,
                                                      "Software\\Test\\MRU", values),
              platform::kErrorSuccess);
    EXPECT_EQ(values, 0u);
    EXPECT_NE(session().services.registry.OpenKey(platform::RegRoot::CurrentUser,
                                                  "Software\\Test\\Third"),
              0)
        << "an emptied key goes unless it is kept";
}

TEST_F(StepsTest, AFolderStepCountsWhatItDeletesAndMeasuresTheBytes) {
    const auto steps = {Step{FilesStep{.folder = "C:\\work", .excludedFolders = "C:\\work\\keep"}},
                        Step{RegistryStep{kOther, true}}};
    const StepsOutcome preview = Run(steps, true);
    // a.tmp and sub\b.log count; keep\c.tmp is excluded; x is the registry value.
    EXPECT_EQ(preview.count, 3) << "two files and one value";
    EXPECT_TRUE(prefix.Exists("C:\\work\\sub\\b.log"));
    // A preview adds no freed bytes.
    EXPECT_EQ(session().run.bytesTotal, 0);

    const StepsOutcome real = Run(steps, false);
    EXPECT_EQ(real.count, preview.count);
    // sizeBefore also measures the excluded c.tmp: 100 + 50 + 10 = 160. sizeAfter is c.tmp alone,
    // so 150 is freed.
    EXPECT_EQ(real.sizeBefore, 160);
    EXPECT_EQ(real.sizeAfter, 10);
    EXPECT_EQ(session().run.bytesTotal, 150);
    // The step's own folder stays while its emptied subfolder sub goes.
    EXPECT_TRUE(prefix.Exists("C:\\work"));
    EXPECT_FALSE(prefix.Exists("C:\\work\\sub"));
    EXPECT_TRUE(prefix.Exists("C:\\work\\keep\\c.tmp"));
}

TEST_F(StepsTest, AFilterAndAnAgeChooseTheFiles) {
    // The upper-case filter still picks b.log and leaves a.tmp.
    const StepsOutcome byFilter = Run({FilesStep{.folder = "C:\\work", .filter = "*.LOG"}}, false);
    EXPECT_EQ(byFilter.count, 1);
    EXPECT_TRUE(prefix.Exists("C:\\work\\a.tmp"));
    // Files written moments ago are younger than 30 days, so nothing is chosen.
    const StepsOutcome byAge = Run({FilesStep{.folder = "C:\\work", .fileAgeDays = 30}}, false);
    EXPECT_EQ(byAge.count, 0) << "every file is new";
    EXPECT_TRUE(prefix.Exists("C:\\work\\a.tmp"));
}

}  // namespace
}  // namespace kw::test
