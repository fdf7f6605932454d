/*
 * Trim strips only the characters in the given blank set from both ends, leaving inner blanks
 * alone and stopping at the first end character outside the set.
 */
#include "text/Trim.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

struct TrimCase {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
};

TEST(Trim, TakesOnlyItsBlanksOffBothEnds) {
    // A tab survives kSpaces and a carriage return survives kSpacesAndTabs; only kLineBlanks takes
    // the "\r" too, and an all-blank or empty text trims to "".
    for (const TrimCase& c :
         {TrimCase{"  a b  ", kSpaces, "a b"}, TrimCase{"\ta ", kSpaces, "\ta"},
          TrimCase{"\ta \t", kSpacesAndTabs, "a"}, TrimCase{"a=1\r", kSpacesAndTabs, "a=1\r"},
          TrimCase{" a=1\r", kLineBlanks, "a=1"}, TrimCase{"   ", kSpaces, ""},
          TrimCase{"", kLineBlanks, ""}})
        EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << c.text;
}

}  // namespace
}  // namespace kw
