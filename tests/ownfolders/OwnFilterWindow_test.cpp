// The filter dialog: the folder list, the refusals of "Hinzufügen", filters stored with their
// folder, and the switches.
#include "ownfolders/OwnFilterWindow.h"

#include <gtest/gtest.h>

#include "config/ConfigKeys.h"
#include "config/ConfigStore.h"
#include "support/TestPrefix.h"

namespace kw {
namespace {

// The settings give folders 1 and 3, and NextOwn appears in the list as folder 5. The dialog is
// declared after prefix, so members are built in that order and ctx() is ready when the dialog is
// constructed.
class OwnFilterWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Set("Own1", "C:\\a");
        Set("Own3", "C:\\c");
        Set("NextOwn", "C:\\e");
    }
    Session& ctx() { return prefix.session(); }
    std::string Get(const char* key) { return GetConfig(ctx(), kSection, key); }
    void Set(const char* key, const char* value) { SetConfig(ctx(), kSection, key, value); }

    test::TestPrefix prefix;
    OwnFilterWindow dialog{ctx()};
};

// "*" marks a folder with filters and "-" one without. "||||*.tmp" splits on "||" into three
// groups, so folder 3 holds *.tmp. In "1101" the third digit is 0, so folder 3 is unticked.
// Select(1) picks list entry 1, which is folder 3, and both captions carry that number.
TEST_F(OwnFilterWindowTest, TheFolderListMarksFoldersWithFiltersAndTheirSubfolderSwitch) {
    Set("OwnFilter", "||||*.tmp");
    Set("OwnSubFolder", "1101");
    dialog.Load();
    ASSERT_EQ(dialog.Folders().size(), 3u);
    EXPECT_EQ(dialog.Folders()[0].text, "(1) - C:\\a");
    EXPECT_EQ(dialog.Folders()[1].text, "(3) * C:\\c");
    EXPECT_EQ(dialog.Folders()[2].text, "(5) - C:\\e");
    EXPECT_TRUE(dialog.Folders()[0].ticked);
    EXPECT_FALSE(dialog.Folders()[1].ticked) << "position 3 is 0";
    EXPECT_FALSE(dialog.Folders()[2].ticked) << "a missing position is off";
    EXPECT_EQ(dialog.Selected(), 0u);

    dialog.Select(1);
    EXPECT_EQ(dialog.Filters(), std::vector<std::string>{"*.tmp"});
    EXPECT_EQ(dialog.SubfoldersCaption(), "incl. Unterverzeichnisse (3)");
    EXPECT_EQ(dialog.StructureCaption(), "Verzeichnisstruktur löschen (3)");
}

// The user types no '>', since the keep flag adds it, so a typed '>' counts as a bad character.
// Delete and keep filters cannot share a folder. Duplicates are found regardless of letter case,
// also between keep filters. Brackets, '#' and '~' are allowed. A refusal shows one box listing
// the forbidden characters and stores nothing.
TEST_F(OwnFilterWindowTest, RefusedFiltersAreExplainedAndNothingIsStored) {
    struct Case {
        std::vector<std::string> filters;
        const char* text;
        bool keep;
        FilterRefusal refusal;
    };
    const Case cases[] = {
        {{}, "a?b", false, FilterRefusal::BadCharacter},
        {{}, ">*.txt", false, FilterRefusal::BadCharacter},
        {{}, "C:\\x", false, FilterRefusal::BadCharacter},
        {{}, "\"x\"", false, FilterRefusal::BadCharacter},
        {{"*.tmp", "*.bak"}, "*.log", true, FilterRefusal::Mixed},
        {{">*.doc"}, "*.log", false, FilterRefusal::Mixed},
        {{"*.TMP"}, "*.tmp", false, FilterRefusal::Twice},
        {{">*.doc"}, "*.DOC", true, FilterRefusal::Twice},
        {{}, "*.log", true, FilterRefusal::None},
        {{">*.doc"}, "[a-c]#*.*", true, FilterRefusal::None},
        {{"*.tmp"}, "~*.*", false, FilterRefusal::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNewFilter(c.filters, c.text, c.keep), c.refusal) << c.text;

    dialog.Load();
    EXPECT_EQ(dialog.AddFilter("a?b", false), FilterRefusal::BadCharacter);
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_EQ(prefix.ui().messages[0].title, " Kehrwisch");
    EXPECT_EQ(prefix.ui().messages[0].text,
              "Der Filter enthält ein ungültiges Zeichen !\r\n\r\nNicht erlaubt sind: "
              "> < ! ? : | / \\ \"");
    EXPECT_EQ(Get("OwnFilter"), "");
}

// Spaces around a filter are trimmed. Within a folder's group filters are split by '|', and a keep
// filter is stored with '>'. The Mixed refusal stores nothing, so only *.tmp and *.bak stay with
// folder 3 and ">*.doc" goes to folder 5 (list entry 2). Removing index 0 twice empties folder 3's
// group while the "||" separators remain.
TEST_F(OwnFilterWindowTest, FiltersAreStoredWithTheirFolder) {
    dialog.Load();
    dialog.Select(1);
    EXPECT_EQ(dialog.AddFilter(" *.tmp ", false), FilterRefusal::None);
    EXPECT_EQ(dialog.AddFilter("*.bak", false), FilterRefusal::None);
    EXPECT_EQ(dialog.AddFilter("*.doc", true), FilterRefusal::Mixed);
    EXPECT_EQ(prefix.ui().messages.back().text,
              "Filter zum Löschen und Filter zum Behalten\r\nkönnen nicht gemischt werden !");
    dialog.Select(2);
    EXPECT_EQ(dialog.AddFilter("*.doc", true), FilterRefusal::None);
    EXPECT_EQ(Get("OwnFilter"), "||||*.tmp|*.bak||||>*.doc");
    EXPECT_EQ(dialog.Folders()[1].text, "(3) * C:\\c");

    dialog.Select(1);
    dialog.RemoveFilter(0);
    EXPECT_EQ(RegValueGetOwnFilter(ctx(), 3), "*.bak");
    dialog.RemoveFilter(0);
    EXPECT_EQ(Get("OwnFilter"), "||||||||>*.doc");
    EXPECT_EQ(RegValueGetOwnFilter(ctx(), 5), ">*.doc");
}

// Adding Own2 makes the list 1, 2, 3, 5, so entry 1 is folder 2. Turning its subfolders off stores
// five digits with a 0 in place 2 and disables the structure switch. The structure digits follow
// after '|', and folder 1's switch toggles the first of them. Each change is stored at once, with
// no separate save.
TEST_F(OwnFilterWindowTest, TheSwitchesAreStoredAtOnce) {
    Set("Own2", "C:\\b");
    dialog.Load();
    dialog.Select(1);
    EXPECT_TRUE(dialog.SubfoldersTicked());
    dialog.SetSubfolders(false);
    EXPECT_EQ(Get("OwnSubFolder"), "10111");
    EXPECT_FALSE(dialog.StructureEnabled());
    dialog.Select(0);
    dialog.SetStructure(false);
    EXPECT_EQ(Get("OwnSubFolder"), "10111|01111");
    EXPECT_FALSE(dialog.StructureTicked());
    dialog.SetStructure(true);
    EXPECT_EQ(Get("OwnSubFolder"), "10111|11111");
}

}  // namespace
}  // namespace kw
