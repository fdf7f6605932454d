/*
 * Checks ExpandMessage. $Enter$ becomes CRLF and takes at most one blank on each side with it, and
 * $Tab$ becomes a tab. Given placeholders are replaced everywhere, unknown or unclosed markers
 * stay as they are, and inserted text is not expanded again.
 */
#include "text/MessageText.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

struct EnterCase {
    const char* message;
    const char* expected;
};

class ExpandEnterTest : public testing::TestWithParam<EnterCase> {};

TEST_P(ExpandEnterTest, EnterTakesOneBlankOnEachSide) {
    EXPECT_EQ(ExpandMessage(GetParam().message), GetParam().expected);
}

// Example: in "a  $Enter$  b" one blank on each side is absorbed, leaving "a \r\n b". "$Enter"
// lacks its closing dollar and stays.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExpandEnterTest,
    testing::Values(EnterCase{"a $Enter$ b", "a\r\nb"}, EnterCase{"a$Enter$ b", "a\r\nb"},
                    EnterCase{"a $Enter$b", "a\r\nb"}, EnterCase{"a$Enter$b", "a\r\nb"},
                    EnterCase{"a$Enter$ $Enter$ b", "a\r\n\r\nb"},
                    EnterCase{"a $Enter$ $Enter$ b", "a\r\n\r\nb"},
                    // only one blank each side goes with it
                    EnterCase{"a  $Enter$  b", "a \r\n b"}, EnterCase{"$Enter$", "\r\n"},
                    EnterCase{"kein Platzhalter", "kein Platzhalter"},
                    EnterCase{"$Enter", "$Enter"}));

TEST(ExpandMessageTest, ReplacesTabAndGivenPlaceholders) {
    // $Tab$ and $Logsize$ follow each other with no gap, and the blank after $Enter$ is absorbed
    // before "Ende".
    EXPECT_EQ(ExpandMessage("Kehrwisch.log:$Tab$$Logsize$$Enter$ Ende", {{"$Logsize$", "5 Byte"}}),
              "Kehrwisch.log:\t5 Byte\r\nEnde");
    EXPECT_EQ(
        ExpandMessage("$Path$ und $Number$ und $Path$", {{"$Path$", "C:\\x"}, {"$Number$", "3"}}),
        "C:\\x und 3 und C:\\x");
}

TEST(ExpandMessageTest, UnknownPlaceholderStays) {
    EXPECT_EQ(ExpandMessage("$Count$ Dateien"), "$Count$ Dateien");
}

// A value holding $Enter$ and $Tab$ comes through literally, and a trailing blank of an inserted
// value is kept before $Enter$.
TEST(ExpandMessageTest, InsertedTextIsNotExpandedAgain) {
    EXPECT_EQ(ExpandMessage("Pfad: $Path$ $Enter$ Ende", {{"$Path$", "C:\\$Enter$ \\$Tab$"}}),
              "Pfad: C:\\$Enter$ \\$Tab$\r\nEnde");
    // a blank at the end of an inserted text is not the message's blank before $Enter$
    EXPECT_EQ(ExpandMessage("$Text$$Enter$x", {{"$Text$", "a "}}), "a \r\nx");
}

// Each "$Enter$ $Enter$" gives an empty line, since the single blank between the two markers is
// taken by them.
TEST(ExpandMessageTest, DeleteLogsQuestion) {
    const char* message =
        "Größe der Logdateien:$Enter$ $Enter$ Kehrwisch.log:$Tab$$Logsize$$Enter$ "
        "KehrwischError.log:$Tab$$Errorsize$$Enter$ $Enter$ Sollen die Logdateien wirklich "
        "gelöscht werden ?";
    EXPECT_EQ(ExpandMessage(message, {{"$Logsize$", "1,500 KB"}, {"$Errorsize$", "0 Byte"}}),
              "Größe der Logdateien:\r\n\r\nKehrwisch.log:\t1,500 KB\r\nKehrwischError.log:\t0 "
              "Byte\r\n\r\nSollen die Logdateien wirklich gelöscht werden ?");
}

}  // namespace
}  // namespace kw
