#pragma once
// Variables of plug-in lines: $VAR…$ and $PATH…$ tokens, each the name of a key of the same
// section whose value defines it (a literal text, an INI reference "file|section|key" or a
// registry reference "HKEY_…|subkey|value name").

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

enum class VariableMode { Var, Path };

/// How the replacement of a line's tokens ended.
enum class Expansion {
    Done,
    /// A token is undefined, empty, without its closing "$", or defined through itself.
    NotFound,
    /// A value or the line would grow beyond kPlugInLineLimit, or the replacement would take
    /// more work than any sane plug-in needs (kExpansionWorkLimit).
    TooLong,
    /// The run was asked to stop meanwhile.
    Stopped,
};

/// Bytes one replacement may produce, nested values included: a bound on its work whatever the
/// definitions are.
inline constexpr std::size_t kExpansionWorkLimit = 64 * 32 * 1024;

/// The variables of one plug-in, defined by the lines of its section. Each variable is resolved
/// once (an INI or registry reference read once) and kept for the plug-in's other lines.
class PlugInVariables {
  public:
    PlugInVariables(Session& ctx, const std::vector<std::string>& sectionLines);

    /// The line with every token of the mode replaced; a PATH value is cut to its folder and
    /// loses its double quotes. "" unless `outcome` is Done.
    std::string Replace(std::string_view line, VariableMode mode, Expansion& outcome);

    /// The value of a variable; "" when it is undefined or cannot be resolved.
    std::string Value(std::string_view variable);

  private:
    struct Work;
    std::optional<std::string> Expand(std::string_view line, VariableMode mode, Work& work);
    std::optional<std::string> TokenValue(const std::string& variable, VariableMode mode,
                                          Work& work);
    std::optional<std::string> Definition(const std::string& variable, Work& work);
    std::string Lookup(const std::string& definition);

    Session& ctx_;
    std::map<std::string, std::string> definitions_;  ///< by upper-case key: the first line's value
    std::map<std::string, std::string> resolved_;     ///< by upper-case name: the definitions
    std::map<std::string, std::string> expanded_[2];  ///< by mode and upper-case name: the tokens
    std::vector<std::string> open_;  ///< the variables being resolved, innermost last
};

/// A PATH value as a folder: from its last backslash on cut off (when that stands after the
/// third character), then without double quotes.
std::string PathVariableFolder(std::string_view value);

}  // namespace kw
