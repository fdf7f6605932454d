/*
 * Checks FilterMatches against include and exclusion pattern lists, and NotInFolderList against
 * folder lists, each as a table of inputs with the expected answer. Patterns are separated by "|"
 * and compared ignoring case, non-ASCII letters included.
 */
#include <gtest/gtest.h>

#include "deletion/DeleteFiles.h"

namespace kw {
namespace {

struct FilterCase {
    const char* name;
    const char* filter;
    bool taken;
};

class FilterMatchesTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterMatchesTest, TakesTheNamesOfTheList) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(FilterMatches(c.name, c.filter), c.taken) << c.name << " under " << c.filter;
}

// Besides * and ?, # stands for one digit, [...] for one character of a set or range and [!...]
// for one character outside it; an empty list takes nothing.
INSTANTIATE_TEST_SUITE_P(
    IncludeLists, FilterMatchesTest,
    testing::Values(
        FilterCase{"README", "*.*", true},  // "*.*" takes names without a dot
        FilterCase{"a.tmp", "*.TMP", true}, FilterCase{"A.TMP", "*.tmp", true},
        FilterCase{"a.tmp.bak", "*.tmp", false}, FilterCase{"index.dat", "index.dat", true},
        FilterCase{"index.dat", "x.dat|INDEX.DAT", true},
        FilterCase{"index.dat", "x.dat|y.dat", false}, FilterCase{"log7.txt", "log#.txt", true},
        FilterCase{"logx.txt", "log#.txt", false}, FilterCase{"b.txt", "[abc].txt", true},
        FilterCase{"d.txt", "[a-c].txt", false}, FilterCase{"d.txt", "[!a-c].txt", true},
        FilterCase{"ab.txt", "a?.txt", true}, FilterCase{"a.txt", "a?.txt", false},
        FilterCase{"äpfel.txt", "ÄPFEL.TXT", true}, FilterCase{"anything", "", false}));

// Here the result is inverted: true means no element matched, so the name is kept.
INSTANTIATE_TEST_SUITE_P(
    ExclusionLists, FilterMatchesTest,
    testing::Values(
        // ">*.*" is an ordinary pattern here: it keeps the names with a dot.
        FilterCase{"README", ">*.*", true}, FilterCase{"a.txt", ">*.*", false},
        FilterCase{"a.txt", ">*.txt|>*.doc", false}, FilterCase{"a.DOC", ">*.txt|>*.doc", false},
        FilterCase{"a.tmp", ">*.txt|>*.doc", true},
        // One ">" makes every element an exclusion that loses its first character:
        // "*.tmp" becomes ".tmp", ">*.log" becomes "*.log".
        FilterCase{"a.tmp", "*.tmp|>*.log", true}, FilterCase{".tmp", "*.tmp|>*.log", false},
        FilterCase{"a.log", "*.tmp|>*.log", false},
        // Whatever the first character is, it goes: "x*.txt" is the pattern "*.txt".
        FilterCase{"a.txt", "x*.txt|>*.log", false}, FilterCase{"a.txt", "ä*.txt|>*.log", false}));

struct FolderListCase {
    const char* path;
    const char* list;
    bool notInList;
};

class NotInFolderListTest : public testing::TestWithParam<FolderListCase> {};

// Paths match only as whole strings, ignoring case. A trailing backslash, an extra folder or a
// longer last name makes a different path, and an empty list contains nothing.
TEST_P(NotInFolderListTest, ComparesWholePathsIgnoringCase) {
    const FolderListCase& c = GetParam();
    EXPECT_EQ(NotInFolderList(c.path, c.list), c.notInList) << c.path << " in " << c.list;
}

INSTANTIATE_TEST_SUITE_P(Lists, NotInFolderListTest,
                         testing::Values(FolderListCase{"C:\\Temp\\Low", "", true},
                                         FolderListCase{"C:\\TEMP\\LOW", "C:\\Temp\\Low", false},
                                         FolderListCase{"C:\\Temp\\Low", "C:\\a|c:\\temp\\low",
                                                        false},
                                         FolderListCase{"C:\\Temp\\x\\Low", "C:\\Temp\\Low", true},
                                         FolderListCase{"C:\\Temp\\Low", "C:\\Temp\\Low\\", true},
                                         FolderListCase{"C:\\Temp\\Lower", "C:\\Temp\\Low", true}));

}  // namespace
}  // namespace kw
