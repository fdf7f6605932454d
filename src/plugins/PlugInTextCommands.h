#pragma once
// The plug-in commands XMLFILE and TEXTFILE: the prepared line, key included, becomes the step
// that cuts the text out.

#include <string_view>

#include "cleaners/Steps.h"

namespace kw {

struct Session;

/// `DeleteXML`: "XMLFILE=file|opening tag without its angle brackets" empties the first element
/// with that opening tag. `removed`: the bytes taken out. Returns the count.
double DeleteXML(Session& ctx, std::string_view line, double& removed, std::string_view name,
                 XmlCount mode);

/// `DeletePlugInText`: "TEXTFILE=file|text|NONCASESENSITIVE" removes every occurrence of the
/// text; with "begin*end" every stretch from a begin text to the next end text, both included.
/// `removed`: the bytes taken out. Returns how many occurrences or stretches went.
double DeletePlugInText(Session& ctx, std::string_view line, double& removed,
                        std::string_view name);

}  // namespace kw
