// The XML cuts (the XML plug-in command, OpenOffice's history, the desktop's recently-used
// list): input is a tag name, a line feed and a document. A document that reads as XML is cut
// into one that still does, smaller or the same, with nothing more to cut on a second run; one
// that does not is refused whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "cleaners/TextCuts.h"
#include "cleaners/XmlElements.h"
#include "cleaners/windows/RecentFilesList.h"

namespace {

// Tags in order and nested, each element's parts in order.
void CheckElements(const std::vector<kw::XmlElement>& elements, std::size_t size) {
    KW_FUZZ_CHECK(!elements.empty() && elements.front().depth == 0);
    for (const kw::XmlElement& e : elements) {
        KW_FUZZ_CHECK(e.start < e.contentBegin && e.contentBegin <= e.contentEnd);
        KW_FUZZ_CHECK(e.contentEnd < e.end || (e.contentEnd == e.end && e.contentBegin == e.end));
        KW_FUZZ_CHECK(e.end <= size && !e.name.empty());
    }
    for (std::size_t i = 1; i < elements.size(); ++i) {
        KW_FUZZ_CHECK(elements[i - 1].start < elements[i].start);
        // The one before is its parent (inside it) or a finished sibling's subtree.
        if (elements[i].depth > elements[i - 1].depth)
            KW_FUZZ_CHECK(elements[i].depth == elements[i - 1].depth + 1 &&
                          elements[i].end <= elements[i - 1].contentEnd);
        else
            KW_FUZZ_CHECK(elements[i - 1].end <= elements[i].start);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view tag = input.substr(0, newline);
    const std::string_view document =
        newline == std::string_view::npos ? input : input.substr(newline + 1);

    std::string why;
    const auto elements = kw::XmlElementsOf(document, why);
    if (elements) CheckElements(*elements, document.size());
    KW_FUZZ_CHECK(elements.has_value() == why.empty());

    const std::string openTag = "<" + std::string(tag) + ">";
    for (kw::XmlCount count : {kw::XmlCount::LineBreaks, kw::XmlCount::UrlPairs}) {
        const auto emptied = kw::EmptiedXmlElement(document, openTag, count, why);
        KW_FUZZ_CHECK(emptied.has_value() == elements.has_value());
        if (!emptied) continue;
        KW_FUZZ_CHECK(emptied->text.size() <= document.size() && emptied->count >= 0);
        KW_FUZZ_CHECK(kw::XmlElementsOf(emptied->text, why).has_value());
        const auto again = kw::EmptiedXmlElement(emptied->text, openTag, count, why);
        KW_FUZZ_CHECK(again && again->text == emptied->text);
    }

    const std::optional<std::string> list = kw::XbelWithoutBookmarks(document, why);
    if (!list) return 0;
    KW_FUZZ_CHECK(elements.has_value() && list->size() <= document.size());
    const auto left = kw::XmlElementsOf(*list, why);
    KW_FUZZ_CHECK(left && left->front().name == "xbel");
    for (const kw::XmlElement& e : *left) KW_FUZZ_CHECK(e.name != "bookmark");
    KW_FUZZ_CHECK(kw::XbelWithoutBookmarks(*list, why) == list);
    return 0;
}
