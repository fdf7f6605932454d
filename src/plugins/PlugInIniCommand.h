#pragma once
// The plug-in command INIFILE: values or a whole section of another program's INI file.

#include <string_view>

namespace kw {

struct Session;

/// `DeletePlugInIni`: "INIFILE=file|section|key pattern|DELETEKEY". With a key pattern (wildcards,
/// exact case) the matching keys lose their values, or with DELETEKEY their lines; without one
/// ("", "*", "*.*") the whole section goes. `removed`: the characters taken out. Returns the
/// number of values (or, for a section, lines) removed; a preview lists them.
double DeletePlugInIni(Session& ctx, std::string_view line, double& removed);

}  // namespace kw
