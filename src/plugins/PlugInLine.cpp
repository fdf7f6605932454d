/*
 * Classifies a plug-in line by its leading keyword and splits its value into "|"-separated fields,
 * with the key and "=" removed from the first one.
 */
#include "plugins/PlugInLine.h"

#include <array>

#include "text/Split.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

struct CommandPrefix {
    std::string_view prefix;
    PlugInCommand command;
};

// Tested in this order; the first match wins.
constexpr std::array<CommandPrefix, 10> kCommandPrefixes = {{
    {"KEY", PlugInCommand::Key},
    {"FILE", PlugInCommand::File},
    {"EXECUTE", PlugInCommand::Execute},
    {"SEARCHDIR", PlugInCommand::SearchDir},
    {"XMLFILE", PlugInCommand::XmlFile},
    {"INIFILE", PlugInCommand::IniFile},
    {"TEXTFILE", PlugInCommand::TextFile},
    {"TASK", PlugInCommand::Task},
    {"KILLPROCESS", PlugInCommand::KillProcess},
    {"REGCREATE", PlugInCommand::RegCreate},
}};

}  // namespace

PlugInCommand CommandOfLine(std::string_view line) {
    // The match ignores case and looks only at the start of the line, so text that follows the
    // keyword does not change the command.
    const std::string upper = UpperCase(line);
    for (const CommandPrefix& entry : kCommandPrefixes)
        if (upper.starts_with(entry.prefix)) return entry.command;
    // SHUTDOWN must be the whole line, in any case.
    return upper == "SHUTDOWN" ? PlugInCommand::ShutDown : PlugInCommand::None;
}

std::string_view LineValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    // A line without "=" is returned whole.
    return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

std::vector<std::string> LineFields(std::string_view line) {
    if (line.empty()) return {};
    std::vector<std::string> fields;
    for (std::string_view field : Split(line, "|")) fields.emplace_back(field);
    // For example, "FILE=C:\x|*.tmp" gives the fields "C:\x" and "*.tmp"; only the first "=" is
    // cut.
    fields.front() = std::string(LineValue(fields.front()));
    return fields;
}

}  // namespace kw
