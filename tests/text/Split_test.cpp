/*
 * Split cuts at each whole occurrence of a separator that may be several characters long and keeps
 * empty parts, so n separators always give n+1 parts.
 */
#include "text/Split.h"

#include <gtest/gtest.h>

#include <string>

namespace kw {
namespace {

TEST(Split, EverySeparatorMakesOneMorePart) {
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(Split("", "||"), (Parts{""}));
    EXPECT_EQ(Split("a", "||"), (Parts{"a"}));
    EXPECT_EQ(Split("a||b|c", "||"), (Parts{"a", "b|c"}));
    EXPECT_EQ(Split("a||", "||"), (Parts{"a", ""}));
    // In "a|||b" the first "||" matches at index 1, so the leftover single "|" begins the second
    // part.
    EXPECT_EQ(Split("a|||b", "||"), (Parts{"a", "|b"}));
    EXPECT_EQ(Split("x\r\ny\r\n", "\r\n"), (Parts{"x", "y", ""}));
}

}  // namespace
}  // namespace kw
