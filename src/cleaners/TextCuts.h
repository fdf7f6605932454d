#pragma once
// Cutting text out of other programs' files: a text with its begin and end, or the content of an
// XML element. Files are read whole as bytes and replaced atomically; a preview reads and counts
// but never writes.

#include <optional>
#include <string>
#include <string_view>

#include "cleaners/Steps.h"

namespace kw {

struct Session;

/// The text cut of a `TextCutStep`; adds the bytes taken out to `removed` and returns how many
/// occurrences or stretches went. A file that cannot be written counts nothing.
double CutText(Session& session, const TextCutStep& step, double& removed);

/// Empties the element of an `XmlStep`: its tags stay, with the line break after the opening tag
/// and the tabs that indent the closing one. Adds the bytes taken out to `removed`; returns the
/// count of `step.count`. A file that is no well-formed XML is left as it is, and the error log
/// says why.
double EmptyXmlElement(Session& session, const XmlStep& step, double& removed);

struct XmlEmptying {
    std::string text;
    double count = 0;  ///< what `XmlCount` counts in the content taken out
};
/// The cut of `EmptyXmlElement` on the text of a file: the first element whose start tag is
/// `openTag` ("<tag attributes>") emptied; the text as it is when there is none or it is empty.
/// Nothing, with `why`, when the text is no well-formed XML document.
std::optional<XmlEmptying> EmptiedXmlElement(std::string_view text, std::string_view openTag,
                                             XmlCount count, std::string& why);

struct TextCutting {
    std::string text;
    double count = 0;  ///< the stretches taken out
};
/// The cut of `CutText` on the text of a file: from left to right, every stretch from `begin` to
/// the end of the first `end` that follows it (just `begin` when `end` is empty) taken out; `begin`
/// and `end` are UTF-8, written in the file's encoding (InFileEncoding) before they are looked for.
/// With `ignoreCase`, ASCII letters match in any case. The text as it is for an empty `begin`.
TextCutting CutTextOf(std::string_view text, std::string_view begin, std::string_view end,
                      bool ignoreCase);

}  // namespace kw
