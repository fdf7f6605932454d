// The desktop's list of recently used files emptied of its bookmarks.
#include "cleaners/windows/RecentFilesList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kw {
namespace {

// The head of a list as GLib writes it: the XML declaration and the xbel start tag with its
// namespace attributes. kEmpty is this head followed by the closing tag.
constexpr const char* kHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
)";

// One bookmark as GLib writes it, with the applications that opened the file.
std::string Bookmark(const std::string& file) {
    // A raw string keeps the quotes unescaped. The file name lands inside href, and the element
    // nests info, metadata and applications, so removal has to take the whole subtree.
    return R"(  <bookmark href="file:///home/a/)" + file +
           R"(" added="2026-12-01T09:00:00.000000Z" modified="2026-12-01T09:00:00.000000Z" visited="2026-12-01T09:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="gedit" exec="&apos;gedit %u&apos;" modified="2026-12-01T09:00:00.000000Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
)";
}

// An `expected` of nullopt means the input must be refused rather than rewritten.
struct XbelCase {
    const char* name;
    std::string input;
    std::optional<std::string> expected;
};

class XbelTest : public testing::TestWithParam<XbelCase> {};

// XbelWithoutBookmarks returns the list without bookmarks, or nullopt with a reason in `why`.
// `why` is empty exactly when a value comes back.
TEST_P(XbelTest, DropsBookmarksOnly) {
    std::string why;
    const std::optional<std::string> emptied = XbelWithoutBookmarks(GetParam().input, why);
    EXPECT_EQ(emptied, GetParam().expected);
    EXPECT_EQ(why.empty(), emptied.has_value()) << why;
    // What it leaves it takes again as a list, with nothing more to drop.
    if (emptied) EXPECT_EQ(XbelWithoutBookmarks(*emptied, why), emptied) << why;
}

// A list holding no bookmarks: the GLib head followed directly by the closing tag.
const std::string kEmpty = std::string(kHead) + "</xbel>\n";

// A removed bookmark takes its leading indentation and its line end with it, whether the line ends
// in LF or CRLF. A '>' inside a quoted attribute does not end the tag. Comments, CDATA and
// elements that merely share the prefix stay, and a bookmark inside another bookmark goes with the
// outer one. Unclosed bookmarks or comments, mismatched tags, a second root, or text that would
// join into new markup are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, XbelTest,
    testing::Values(
        XbelCase{"GLibList", kHead + Bookmark("Tagebuch.txt") + Bookmark("Konto.pdf") + "</xbel>\n",
                 kEmpty},
        XbelCase{"AlreadyEmpty", kEmpty, kEmpty},
        XbelCase{"SelfClosingAndQuotedBracket",
                 "<xbel>\n  <bookmark href=\"a\"/>\n  <bookmark href=\"x>y\" title='>'>"
                 "<title>t</title></bookmark >\n</xbel>",
                 "<xbel>\n</xbel>"},
        XbelCase{"CrLfLines", "<xbel>\r\n\t<bookmark href=\"a\"></bookmark>\r\n</xbel>\r\n",
                 "<xbel>\r\n</xbel>\r\n"},
        XbelCase{"CommentAndCdataStay",
                 "<xbel>\n<!-- <bookmark href=\"c\"/> -->\n<info><![CDATA[<bookmark/>]]></info>\n"
                 "<bookmark href=\"b\"/>\n</xbel>",
                 "<xbel>\n<!-- <bookmark href=\"c\"/> -->\n<info><![CDATA[<bookmark/>]]></info>\n"
                 "</xbel>"},
        XbelCase{"OtherElementsWithTheSamePrefixStay",
                 "<xbel><bookmarks/><bookmark:x/><bookmark href=\"a\"/></xbel>",
                 "<xbel><bookmarks/><bookmark:x/></xbel>"},
        XbelCase{"NoXbel", "<html><bookmark href=\"a\"/></html>", std::nullopt},
        XbelCase{"BookmarkWithoutEnd", "<xbel>\n  <bookmark href=\"a\">\n</xbel>", std::nullopt},
        XbelCase{"CommentWithoutEnd", "<xbel>\n<!-- <bookmark/>\n</xbel>", std::nullopt},
        // Found by fuzzing: "<xbel" anywhere was taken for a list, and emptied into nothing.
        XbelCase{"XbelInsideABookmarkTag", "<bookmark <xbel/>", std::nullopt},
        XbelCase{"BookmarksNestedInFolders",
                 "<xbel><folder><title>f</title><bookmark href=\"a\"><bookmark href=\"b\"/>"
                 "</bookmark></folder></xbel>",
                 "<xbel><folder><title>f</title></folder></xbel>"},
        // Text on both sides of a removed bookmark meets: no new markup may come of it.
        XbelCase{"TextJoinedIntoMarkup", "<xbel>\n<<bookmark href=\"a\"/>!-- x -->\n</xbel>",
                 std::nullopt},
        XbelCase{"TextJoinedIntoCdataEnd", "<xbel>]]<bookmark href=\"a\"/>></xbel>", std::nullopt},
        XbelCase{"MismatchedTags", "<xbel><bookmark href=\"a\"></title></xbel>", std::nullopt},
        XbelCase{"AnotherRoot", "<xbel/><bookmark href=\"a\"/>", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kw
