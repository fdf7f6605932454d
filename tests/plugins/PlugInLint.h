/*
 * Splits a plug-in file's text into sections with numbered lines and checks each section against
 * what the interpreter expects. PlugInLint::Check walks the sections from ReadPlugInDefinitions,
 * flags names used twice without regard to case, and sends the Versionsinfo section to the build
 * check and every other section to the plug-in checks. A plug-in needs INFO, INFO_EN and some
 * CHECK key; then each line has its $ tokens checked against the section's own keys and its fields
 * against the command CommandOfLine finds. Problems gather in problems_ as "file:line: message"
 * and are never cleared, so a second Check on the same object returns the earlier ones too.
 */
#pragma once
// What a test holds against a plug-in file: every line of every plug-in is one the interpreter
// understands, with the fields its command needs. Problems come as "file:line: message".

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/RegistryAccess.h"
#include "config/RegistryPathSpec.h"
#include "plugins/PlugInFileCommands.h"
#include "plugins/PlugInLine.h"
#include "text/Split.h"
#include "text/TextCodec.h"

namespace kw::test {

// One section: its name without the brackets, and each kept line paired with its 1-based line
// number in the file.
struct PlugInDefinition {
    std::string name;
    int line = 0;  ///< of the section header
    std::vector<std::pair<int, std::string>> lines;
};

/// The sections of a plug-in file (UTF-8 text) with their lines, comments and blanks left out.
inline std::vector<PlugInDefinition> ReadPlugInDefinitions(const std::string& text) {
    std::vector<PlugInDefinition> sections;
    int number = 0;
    // Skips a UTF-8 byte order mark so the first header still starts with '['.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // The "<=" lets the text after the last newline be read; a text ending in '\n', or an empty
    // text, yields one last empty line, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Drops the CR of CRLF line ends so headers still end in ']' and values carry no '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        // A header needs '[' first and ']' last; "[  ]" gives a name of blanks, and a lone "[" is
        // not a header.
        if (line[0] == '[' && line.back() == ']') {
            sections.push_back({line.substr(1, line.size() - 2), number, {}});
            continue;
        }
        // Lines before the first header belong to no section and are dropped.
        if (!sections.empty()) sections.back().lines.emplace_back(number, line);
    }
    return sections;
}

class PlugInLint {
  public:
    explicit PlugInLint(std::string file) : file_(std::move(file)) {}

    std::vector<std::string> Check(const std::string& text) {
        std::set<std::string> names;
        for (const PlugInDefinition& section : ReadPlugInDefinitions(text)) {
            // Names are compared upper-cased, so "beta" and "BETA" clash; the second one is still
            // checked in full.
            if (!names.insert(UpperCase(section.name)).second)
                Problem(section.line, "the plug-in " + section.name + " is defined twice");
            if (EqualsIgnoreCase(section.name, "Versionsinfo"))
                CheckVersion(section);
            else
                CheckPlugIn(section);
        }
        return problems_;
    }

  private:
    void Problem(int line, const std::string& message) {
        problems_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
    }

    // The flag is overwritten by every line, so only the last line decides: "Build=12" then
    // "Date=x" is reported, as are "Build=" and "Build=1a".
    void CheckVersion(const PlugInDefinition& section) {
        bool build = false;
        for (const auto& [number, line] : section.lines) {
            std::string_view value = LineValue(line);
            build = UpperCase(line).starts_with("BUILD=") && !value.empty() &&
                    value.find_first_not_of("0123456789") == std::string_view::npos;
        }
        if (!build) Problem(section.line, "Versionsinfo holds no whole-number Build");
    }

    void CheckPlugIn(const PlugInDefinition& section) {
        // Keys are the text before the first "=", or the whole line when there is none, so CHECK1
        // and CHECK2 both count for the CHECK test below.
        std::map<std::string, bool> keys;  // upper-cased key -> seen
        for (const auto& [number, line] : section.lines)
            keys[UpperCase(line.substr(0, line.find('=')))] = true;
        for (const char* required : {"INFO", "INFO_EN"})
            if (!keys.count(required)) Problem(section.line, section.name + " has no " + required);
        if (std::none_of(keys.begin(), keys.end(),
                         [](const auto& k) { return k.first.starts_with("CHECK"); }))
            Problem(section.line, section.name + " has no CHECK line");
        // The keys of the whole section are passed, so a variable may be used above the line that
        // defines it.
        for (const auto& [number, line] : section.lines) CheckLine(number, line, keys);
    }

    void CheckLine(int number, const std::string& line, const std::map<std::string, bool>& keys) {
        const std::string upper = UpperCase(line);
        const std::string key = upper.substr(0, upper.find('='));
        const PlugInCommand command = CommandOfLine(line);
        // SHUTDOWN is only recognised as a bare line, so it must return before the "=" test that
        // would report it.
        if (command == PlugInCommand::ShutDown) return;
        if (line.find('=') == std::string::npos) return Problem(number, "no key=value line");
        CheckTokens(number, line, keys, command == PlugInCommand::Key);
        const std::vector<std::string> fields = LineFields(line);
        const auto field = [&](std::size_t n) { return UpperCase(Field(fields, n)); };
        const auto need = [&](bool ok, const std::string& what) {
            if (!ok) Problem(number, what + ": " + line);
        };
        switch (command) {
            case PlugInCommand::None:
                // A command-less line is either a CHECK line or must be a known setting: "GROUP=x"
                // passes, "COLOR=x" is reported.
                if (key.starts_with("CHECK")) return CheckCheckLine(number, line);
                need(IsSetting(key), "a key the interpreter does not know");
                return;
            case PlugInCommand::Key: {
                const RegistryPathSpec spec = ParseRegistryPathSpec(line);
                need(spec.root.has_value() && !spec.subkey.empty(), "KEY needs a root and a key");
                return;
            }
            case PlugInCommand::File:
                need(!field(1).empty() && fields.size() <= 4,
                     "FILE needs a path, at most 4 fields");
                need(IsOption(field(3), true), "FILE has an unknown subfolder option");
                // FILE separates its filters with ':', which become '|' before IsValidFilter:
                // "*.tmp:*.log" is tested as "*.tmp|*.log".
                need(IsValidFilter(Replaced(Field(fields, 2), ':', '|')), "FILE mixes filters");
                return;
            case PlugInCommand::SearchDir:
                need(fields.size() >= 2 && fields.size() <= 3 && !field(1).empty() &&
                         !field(2).empty() && IsOption(field(3), false),
                     "SEARCHDIR needs a folder, a name and an option");
                return;
            case PlugInCommand::XmlFile:
                need(fields.size() == 2 && !field(1).empty() && !field(2).empty(),
                     "XMLFILE needs a file and a tag");
                return;
            case PlugInCommand::IniFile:
                need(fields.size() >= 2 && fields.size() <= 4 && !field(1).empty() &&
                         (field(4).empty() || field(4) == "DELETEKEY"),
                     "INIFILE needs a file, a section, a key pattern and DELETEKEY or nothing");
                return;
            case PlugInCommand::TextFile:
                // The text of TEXTFILE may not begin with '*'.
                need(fields.size() >= 2 && fields.size() <= 3 && !field(1).empty() &&
                         !field(2).empty() && field(2)[0] != '*' &&
                         (field(3).empty() || field(3) == "NONCASESENSITIVE"),
                     "TEXTFILE needs a file, a text and NONCASESENSITIVE or nothing");
                return;
            case PlugInCommand::Execute:
                need(!field(1).empty() && fields.size() <= 3 && IsWindowMode(field(3)),
                     "EXECUTE needs a program and a known window mode");
                return;
            case PlugInCommand::Task:
            case PlugInCommand::KillProcess:
                // The whole value is tested, not the split fields, so a '|' inside it stays part
                // of the name.
                need(!LineValue(line).empty(), "TASK and KILLPROCESS need a program name");
                return;
            case PlugInCommand::RegCreate:
                // The root is looked up on the field as written, not upper-cased; the value type,
                // if given, must be REG_SZ or REG_DWORD.
                need(RegRootFromName(Field(fields, 1)).has_value() && !field(2).empty() &&
                         fields.size() <= 5 &&
                         (field(5).empty() || field(5) == "REG_SZ" || field(5) == "REG_DWORD"),
                     "REGCREATE needs a root, a key and REG_SZ or REG_DWORD");
                return;
            case PlugInCommand::ShutDown:
                return;
        }
    }

    void CheckCheckLine(int number, const std::string& line) {
        const std::string value(LineValue(line));
        // Only values starting with HKEY, in any case, are checked; file and folder paths pass
        // untested. "HKEY_CURRENT_USER" alone splits into one field and is reported.
        if (!UpperCase(value).starts_with("HKEY")) return;
        const std::vector<std::string_view> fields = Split(value, "|");
        if (fields.size() != 2 || !RegRootFromName(fields[0]))
            Problem(number, "a registry CHECK needs root|key: " + line);
    }

    // Every $…$ is a variable of the section or a path variable.
    void CheckTokens(int number, const std::string& line, const std::map<std::string, bool>& keys,
                     bool keyLine) {
        static const std::set<std::string> kPathVariables = {
            "WINDIR",         "SYSTEMDIR",          "USERTEMPDIR",
            "USERPROFILEDIR", "ALLUSERSPROFILEDIR", "PROGRAMFILESDIR",
            "APPDATADIR",     "LOCALAPPDATADIR",    "ALLUSERSAPPDATADIR",
            "MYDOCUMENTS",    "ALLUSERSDOCUMENTS"};
        const std::string upper = UpperCase(line);
        // Each token runs from one '$' to the next, and scanning resumes after the closing one: in
        // "$A$B$" only A is a token. An unclosed '$' ends the check of the line.
        for (std::size_t at = upper.find('$'); at != std::string::npos;) {
            const std::size_t close = upper.find('$', at + 1);
            if (close == std::string::npos) return Problem(number, "a $ without its closing $");
            const std::string token = upper.substr(at + 1, close - at - 1);
            // Tokens are upper-cased, so "$var1$" needs the key VAR1; ENVIRON: tokens and the
            // fixed list are path variables.
            const bool variable = token.starts_with("VAR") || token.starts_with("PATH");
            if (variable && !keys.count(token))
                Problem(number, "the variable " + token + " is not defined");
            const bool pathVariable = token.starts_with("ENVIRON:") || kPathVariables.count(token);
            if (!variable && !pathVariable) Problem(number, "$" + token + "$ is no variable");
            // A KEY line may use VAR and PATH tokens but no path variable.
            if (keyLine && pathVariable) Problem(number, "a KEY line replaces no path variable");
            at = upper.find('$', close + 1);
        }
    }

    static bool IsSetting(const std::string& key) {
        for (const char* name : {"INFO", "INFO_EN", "GROUP", "INTERVAL", "LAST", "CLEARMODE",
                                 "MODFILEAGE", "MODFOLDERAGE"})
            if (key == name) return true;
        return key.starts_with("VAR") || key.starts_with("PATH");
    }
    // keepAllowed admits SUBFOLDER-, which FILE accepts and SEARCHDIR does not.
    static bool IsOption(const std::string& option, bool keepAllowed) {
        return option.empty() || option == "SUBFOLDER" || option == "SUBFOLDER+" ||
               (keepAllowed && option == "SUBFOLDER-");
    }
    static bool IsWindowMode(const std::string& mode) {
        for (const char* known : {"", "SW_HIDE", "SW_NORMAL", "SW_MINIMIZE", "SW_MAXIMIZE",
                                  "SW_MINIMIZE_NOFOCUS", "SW_NORMAL_NOFOCUS"})
            if (mode == known) return true;
        return false;
    }
    static std::string Replaced(std::string_view text, char from, char to) {
        std::string out(text);
        std::replace(out.begin(), out.end(), from, to);
        return out;
    }

    std::string file_;
    std::vector<std::string> problems_;
};

}  // namespace kw::test
