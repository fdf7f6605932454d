#pragma once
// The plug-in commands that cut text out of other programs' files: XMLFILE and TEXTFILE (the
// further-programs cleaner uses them too). Files are read whole as bytes and replaced
// atomically; a preview reads and counts but never writes.

#include <string_view>

namespace kw {

struct Session;

/// What `DeleteXML` counts in the content it removes.
enum class XmlCount {
    LineBreaks = 0,  ///< CR LF pairs: one entry per line
    UrlPairs = 1,    ///< occurrences of name="URL", halved
};

/// `DeleteXML`: "XMLFILE=file|opening tag without its angle brackets" empties the first element
/// with that opening tag: the tags stay, with the line break after the opening tag and the tabs
/// that indent the closing one. `removed`: the bytes taken out. Returns the count.
double DeleteXML(Session& ctx, std::string_view line, double& removed, std::string_view name,
                 XmlCount mode);

/// `DeletePlugInText`: "TEXTFILE=file|text|NONCASESENSITIVE" removes every occurrence of the
/// text; with "begin*end" every stretch from a begin text to the next end text, both included.
/// `removed`: the bytes taken out. Returns how many occurrences or stretches went.
double DeletePlugInText(Session& ctx, std::string_view line, double& removed,
                        std::string_view name);

}  // namespace kw
