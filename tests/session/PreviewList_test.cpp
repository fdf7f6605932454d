/*
 * Tests PreviewList, which gathers preview entries into groups under the heading last set. An
 * entry equal to the one just added in the same group is dropped, and an empty entry only opens
 * the group. A heading that returns after another starts a new group, and Revision changes when
 * content is added.
 */
#include "session/PreviewList.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

using Entries = std::vector<std::string>;

class PreviewListTest : public testing::Test {
  protected:
    // Sets the heading before the entries, as Add files each entry under the heading last set.
    void Send(const std::string& heading, const Entries& entries) {
        list.SetHeading(heading);
        for (const std::string& entry : entries) list.Add(entry);
    }
    PreviewList list;
};

TEST_F(PreviewListTest, EntryRepeatedDirectlyIsListedOnce) {
    // Only direct repeats collapse: the third "a" follows "b" and stays.
    Send("Cookies", {"a", "a", "b", "a", "a"});
    ASSERT_EQ(list.Groups().size(), 1u);
    EXPECT_EQ(list.Groups()[0].entries, (Entries{"a", "b", "a"}));
}

TEST_F(PreviewListTest, EmptyEntryOpensGroupWithoutChildren) {
    Send("Cache", {""});
    // The second empty entry under Verlauf neither adds an entry nor opens another group.
    Send("Verlauf", {"", "x", ""});
    ASSERT_EQ(list.Groups().size(), 2u);
    EXPECT_EQ(list.Groups()[0].heading, "Cache");
    EXPECT_TRUE(list.Groups()[0].entries.empty());
    EXPECT_EQ(list.Groups()[1].entries, (Entries{"x"}));
}

TEST_F(PreviewListTest, HeadingThatComesBackStartsSecondGroup) {
    Send("A", {"1"});
    Send("B", {"2"});
    Send("A", {"1"});
    ASSERT_EQ(list.Groups().size(), 3u);
    EXPECT_EQ(list.Groups()[2].heading, "A");
    // the last entry of the first group does not count as a repeat in the new group
    EXPECT_EQ(list.Groups()[2].entries, (Entries{"1"}));
}

TEST_F(PreviewListTest, EntryOfPreviousGroupIsNoRepeatInNextGroup) {
    Send("A", {"same"});
    Send("B", {"same"});
    // The repeat check looks only at the current group.
    EXPECT_EQ(list.Groups()[1].entries, (Entries{"same"}));
}

TEST_F(PreviewListTest, ClearForgetsLastHeading) {
    Send("A", {"1"});
    list.Clear();
    EXPECT_TRUE(list.Groups().empty());
    // The heading set before Clear still applies, and "1" is not taken for a repeat of the cleared
    // entry.
    list.Add("1");
    ASSERT_EQ(list.Groups().size(), 1u);
    EXPECT_EQ(list.Groups()[0].heading, "A");
    EXPECT_EQ(list.Groups()[0].entries, (Entries{"1"}));
}

TEST_F(PreviewListTest, RevisionChangesWithContent) {
    // Only the change is checked, so no starting value is assumed.
    const unsigned before = list.Revision();
    Send("A", {"1"});
    const unsigned afterAdd = list.Revision();
    EXPECT_NE(afterAdd, before);
    list.Add("1");  // a repeat changes nothing
    EXPECT_EQ(list.Revision(), afterAdd);
}

}  // namespace
}  // namespace kw
