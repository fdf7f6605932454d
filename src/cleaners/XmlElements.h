#pragma once
// The elements of an XML file of another program, found in its bytes: where each one's tags and
// content lie. Cuts take elements out or empty them only where the whole file reads as XML, so
// that a cut never leaves a stray tag or joins text into new markup.
//
// Checked: one root element, start and end tags that match and nest, attribute values quoted
// with ' or " and without "<", comments, CDATA sections, processing instructions and a document
// type declaration that end, references (&name; &#n; &#xh;) that end with ";", no "]]>" in text.
// Not checked: the character classes of names beyond ASCII, repeated attribute names, the
// declarations inside a document type.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct XmlElement {
    std::size_t start = 0;         ///< its "<"
    std::size_t contentBegin = 0;  ///< one past the ">" of its start tag
    std::size_t contentEnd = 0;    ///< the "<" of its end tag; `contentBegin` for "<a/>"
    std::size_t end = 0;           ///< one past its last ">"
    std::string_view name;
    int depth = 0;  ///< 0 for the root element
};

/// The elements of `text` in document order (a parent before its children), or nothing when it
/// is no well-formed document; `why` then says where it fails, in the words of the error log.
std::optional<std::vector<XmlElement>> XmlElementsOf(std::string_view text, std::string& why);

}  // namespace kw
