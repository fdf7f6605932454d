#pragma once
// One line of a plug-in section: which command it is and its fields.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

enum class PlugInCommand {
    None,
    Key,
    File,
    Execute,
    SearchDir,
    XmlFile,
    IniFile,
    TextFile,
    Task,
    KillProcess,
    RegCreate,
    ShutDown,
};

/// The command of a line, by the beginning of its key in any case (KEY1, FILE_tmp ...); the
/// bare line SHUTDOWN is a command of its own. Other lines are no commands.
PlugInCommand CommandOfLine(std::string_view line);

/// The value of a line: the text after its first "=" (the whole line when it has none).
std::string_view LineValue(std::string_view line);

/// The fields of a line split at "|"; the first field loses everything up to and including its
/// first "=" (a first field without "=" stays whole). An empty line has no field.
std::vector<std::string> LineFields(std::string_view line);

/// Field `n` (from 1), or "" when the line has fewer fields.
template <typename Part>
std::string_view Field(const std::vector<Part>& fields, std::size_t n) {
    return n >= 1 && n <= fields.size() ? std::string_view(fields[n - 1]) : std::string_view();
}

}  // namespace kw
