// Emptying an XML element of another program's file: the element's end found past attribute
// values, comments and nested children, and a file that is no well-formed XML left as it is.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cleaners/TextCuts.h"
#include "cleaners/XmlElements.h"

namespace kw {
namespace {

struct CutCase {
    const char* name;
    std::string text;
    std::string openTag;
    std::optional<std::string> expected;  ///< nothing: the file is refused
};

class XmlCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(XmlCutTest, EmptiesTheElementOrRefusesTheFile) {
    const CutCase& c = GetParam();
    std::string why;
    const std::optional<XmlEmptying> emptied =
        EmptiedXmlElement(c.text, c.openTag, XmlCount::LineBreaks, why);
    ASSERT_EQ(emptied.has_value(), c.expected.has_value()) << why;
    if (!emptied) {
        EXPECT_FALSE(why.empty());
        return;
    }
    EXPECT_EQ(emptied->text, *c.expected);
    // What it leaves is well-formed, and a second run takes nothing more.
    EXPECT_TRUE(XmlElementsOf(emptied->text, why)) << why;
    const std::optional<XmlEmptying> again =
        EmptiedXmlElement(emptied->text, c.openTag, XmlCount::LineBreaks, why);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, emptied->text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlCutTest,
    testing::Values(
        // Found by fuzzing: "/>" in an attribute value was taken for an empty-element tag, and
        // the cut ended at the child's end tag, leaving "</a>" behind.
        CutCase{"EmptyTagInAnAttributeValue",
                "<History>\r\n\t<a v=\"/>\">x</a>\r\n\t<b/>\r\n</History>", "<History>",
                "<History>\r</History>"},
        CutCase{"SingleQuotesAndBracketsInValues", "<r><l>\n<a v='</l>' w=\"<\"/></l></r>", "<l>",
                std::nullopt},
        CutCase{"BracketInSingleQuotes", "<r><l>\n<a v='x>y'>1</a></l></r>", "<l>",
                "<r><l>\n</l></r>"},
        CutCase{"NestedSameName", "<r><l>\n<l><l/></l>\n\t\t</l><l>keep</l></r>", "<l>",
                "<r><l>\n\t\t</l><l>keep</l></r>"},
        CutCase{"CommentAndCdataLookingLikeTags", "<r><l>\n<!-- </l> --><![CDATA[</l>]]>x</l></r>",
                "<l>", "<r><l>\n</l></r>"},
        CutCase{"OpenTagTextInsideAComment", "<r><!-- <l> --><l>\nx</l></r>", "<l>",
                "<r><!-- <l> --><l>\n</l></r>"},
        CutCase{"NoSuchElement", "<r><m>1</m></r>", "<l>", "<r><m>1</m></r>"},
        CutCase{
            "DeclarationAndDocumentType",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"]>\">]>\n<r><l>\n&e;&#x41;</l></r>",
            "<l>", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"]>\">]>\n<r><l>\n</l></r>"},
        // Found by fuzzing: each run lost one more "</".
        CutCase{"TagSoup", "<<></</</", "<<>", std::nullopt},
        CutCase{"UnclosedElement", "<r><l>1<x>", "<l>", std::nullopt},
        CutCase{"MismatchedEndTag", "<r><l><x>1</l></x></r>", "<l>", std::nullopt},
        CutCase{"UnquotedAttribute", "<r><l a=1>\nx</l></r>", "<l a=1>", std::nullopt},
        CutCase{"BareAmpersand", "<r><l>\nA & B</l></r>", "<l>", std::nullopt},
        CutCase{"TwoRoots", "<r/><l>\nx</l>", "<l>", std::nullopt},
        CutCase{"TextOutsideTheRoot", "x<r><l>\nx</l></r>", "<l>", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kw
