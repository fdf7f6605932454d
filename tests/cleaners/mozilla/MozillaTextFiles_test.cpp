/*
 * Tests the plain-text editors of Mozilla profiles. DropCookies filters a cookies.txt against keep
 * rules and returns the new text with a count, and it fills a list of dropped entries. The
 * prefs.js, localstore.rdf and downloads.rdf helpers are checked on small inline texts. Cookie
 * cases run as a parameterised table over one shared input.
 */
#include "cleaners/mozilla/MozillaTextFiles.h"

#include <gtest/gtest.h>

#include "cleaners/CookieKeepList.h"

namespace kw::test {
namespace {

// The input mixes "\n" and "\r\n" endings, has comment and empty lines, and holds a cookie
// literally named "*". This lets the cases check that line endings survive and that a star name is
// matched.
const std::string kCookiesTxt =
    "# Netscape HTTP Cookie File\n"
    "\n"
    ".example.com\tTRUE\t/\tFALSE\t1999999999\tid\t1\n"
    "www.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t2\r\n"
    "\r\n"
    ".other.net\tTRUE\t/\tFALSE\t1999999999\t*\t3\n";

// name labels the generated test. keep holds rules in the form "host - name". dropped is the
// expected count, and text is the expected output.
struct CookieCase {
    const char* name;
    std::vector<std::string> keep;
    int dropped;
    std::string text;
};

class DropCookiesTable : public ::testing::TestWithParam<CookieCase> {};

TEST_P(DropCookiesTable, KeepsCommentsEmptyLinesAndKeptCookies) {
    const CookieCase& c = GetParam();
    std::vector<std::string> dropped;
    // The dropped vector is filled by the call, and its size must agree with edit.count.
    const TextEdit edit = DropCookies(kCookiesTxt, CookieKeepRules(c.keep), dropped);
    EXPECT_EQ(edit.count, c.dropped);
    EXPECT_EQ(static_cast<int>(dropped.size()), c.dropped);
    EXPECT_EQ(edit.text, c.text);
}

// The comment line and the empty line that follows it are kept in every case.
const std::string kComments = "# Netscape HTTP Cookie File\n\n";
// The case_counts case shows that host matching is case-sensitive, so the upper-case rule keeps
// nothing and all three cookies are dropped. In cookie_named_star, the rule keeps the cookie named
// "*" and drops the other two.
INSTANTIATE_TEST_SUITE_P(
    Cookies, DropCookiesTable,
    ::testing::Values(
        CookieCase{"none_kept", {}, 3, kComments + "\r\n"},
        CookieCase{"one_kept",
                   {"www.keep.org - a"},
                   2,
                   kComments + "www.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t2\r\n\r\n"},
        // A domain entry keeps every cookie of its host in this store too.
        CookieCase{"domain_kept",
                   {"www.keep.org - *"},
                   2,
                   kComments + "www.keep.org\tFALSE\t/\tFALSE\t1999999999\ta\t2\r\n\r\n"},
        CookieCase{"case_counts", {"WWW.KEEP.ORG - a"}, 3, kComments + "\r\n"},
        CookieCase{"cookie_named_star",
                   {".other.net - *"},
                   2,
                   kComments + "\r\n.other.net\tTRUE\t/\tFALSE\t1999999999\t*\t3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The final line has no line feed, yet it is still parsed as a cookie. The kept line comes back
// ending in "\n", and the dropped entry is reported as "host - name".
TEST(DropCookies, ALastLineWithoutLineFeedIsACookieToo) {
    std::vector<std::string> dropped;
    const TextEdit edit =
        DropCookies("a.de\tTRUE\t/\tFALSE\t1\tk\tv\nb.de\tTRUE\t/\tFALSE\t1\tn\tv",
                    CookieKeepRules({"b.de - n"}), dropped);
    EXPECT_EQ(edit.count, 1);
    EXPECT_EQ(dropped, std::vector<std::string>{"a.de - k"});
    EXPECT_EQ(edit.text, "b.de\tTRUE\t/\tFALSE\t1\tn\tv\n");
}

// The line goes with its line feed. A file holding only that line, with no line feed, becomes the
// empty string.
TEST(PrefsJs, LastPageVisitedGoesWithItsLine) {
    const TextEdit edit = RemoveLastPageVisited(
        "user_pref(\"a\", 1);\nuser_pref(\"browser.history.last_page_visited\", "
        "\"http://x/\");\nuser_pref(\"b\", 2);\n");
    EXPECT_EQ(edit.count, 1);
    EXPECT_EQ(edit.text, "user_pref(\"a\", 1);\nuser_pref(\"b\", 2);\n");
    EXPECT_EQ(RemoveLastPageVisited("user_pref(\"a\", 1);\n").count, 0);
    EXPECT_EQ(
        RemoveLastPageVisited("user_pref(\"browser.history.last_page_visited\", \"x\");").text, "");
}

// Only lines ending in "\n" are removed. URL_3 is the unterminated last line, so it stays, and the
// count is 2, not 3.
TEST(PrefsJs, UrlHistoryLinesGoButTheUnterminatedTailStays) {
    const TextEdit edit = RemoveUrlHistory(
        "user_pref(\"browser.url_history.URL_1\", \"http://a/\");\n"
        "user_pref(\"x\", 1);\n"
        "user_pref(\"browser.url_history.URL_2\", \"http://b/\");\n"
        "user_pref(\"browser.url_history.URL_3\", \"http://c/\");");
    EXPECT_EQ(edit.count, 2);
    EXPECT_EQ(edit.text,
              "user_pref(\"x\", 1);\nuser_pref(\"browser.url_history.URL_3\", \"http://c/\");");
}

// The li items of the urlbar-history sequence are removed, while its opening and closing tags are
// left in place.
TEST(LocalstoreRdf, UrlbarHistoryItemsGoAndTheSequenceStays) {
    const std::string head = "<?xml version=\"1.0\"?>\n<RDF:RDF>\n";
    const std::string seq = "  <RDF:Seq RDF:about=\"nc:urlbar-history\">\n";
    const std::string items =
        "    <RDF:li>http://a/</RDF:li>\n    <RDF:li>http://b/</RDF:li>\n"
        "    <RDF:li>http://c/</RDF:li>\n";
    const std::string tail = "  </RDF:Seq>\n</RDF:RDF>\n";
    const TextEdit edit = RemoveUrlbarHistory(head + seq + items + tail);
    EXPECT_EQ(edit.count, 3);
    EXPECT_EQ(edit.text, head + seq + tail);

    // Another indent of the closing line does not make it an item.
    const std::string tabbed =
        head + "<RDF:Seq about=\"nc:urlbar-history\">\n" + items + "\t\t</RDF:Seq>\n</RDF:RDF>\n";
    // The opening tag here uses about= without the RDF: prefix and is still found. A text with no
    // sequence at all gives a count of 0.
    EXPECT_EQ(RemoveUrlbarHistory(tabbed).count, 3);
    EXPECT_EQ(RemoveUrlbarHistory(head + tail).count, 0);
}

TEST(DownloadsRdf, CountsTheListedDownloads) {
    // Each NC:URL resource element counts as one download, and an empty text counts none.
    EXPECT_EQ(CountRdfDownloadsIn("<NC:URL resource=\"a\"/>\n<NC:URL resource=\"b\"/>"), 2);
    EXPECT_EQ(CountRdfDownloadsIn(""), 0);
}

}  // namespace
}  // namespace kw::test
