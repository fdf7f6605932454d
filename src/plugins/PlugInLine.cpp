#include "plugins/PlugInLine.h"

#include <array>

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
    const std::string upper = UpperCase(line);
    for (const CommandPrefix& entry : kCommandPrefixes)
        if (upper.starts_with(entry.prefix)) return entry.command;
    return upper == "SHUTDOWN" ? PlugInCommand::ShutDown : PlugInCommand::None;
}

std::string_view LineValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

std::vector<std::string> SplitAtBars(std::string_view text) {
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t bar = text.find('|');
        fields.emplace_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return fields;
        text.remove_prefix(bar + 1);
    }
}

std::vector<std::string> LineFields(std::string_view line) {
    if (line.empty()) return {};
    std::vector<std::string> fields = SplitAtBars(line);
    fields.front() = std::string(LineValue(fields.front()));
    return fields;
}

std::string_view Field(const std::vector<std::string>& fields, std::size_t n) {
    return n >= 1 && n <= fields.size() ? std::string_view(fields[n - 1]) : std::string_view();
}

}  // namespace kw
