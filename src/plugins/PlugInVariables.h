#pragma once
// Variables of plug-in lines: $VAR…$ and $PATH…$ tokens, each the name of a key of the same
// section whose value defines it (a literal text, an INI reference "file|section|key" or a
// registry reference "HKEY_…|subkey|value name").

#include <string>
#include <string_view>

namespace kw {

struct Session;

enum class VariableMode { Var, Path };

/// Where a plug-in's variables are defined.
struct PlugInScope {
    std::string_view file;  ///< the plug-in file
    std::string_view name;  ///< the plug-in's section
};

/// `ReplacePlugInVariables`: the line with every token of the mode replaced; a PATH value is cut
/// to its folder and loses its double quotes. When a token cannot be resolved (undefined, empty,
/// without its closing "$", or defined through itself) `notFound` is set and the result is "".
std::string ReplacePlugInVariables(Session& ctx, const PlugInScope& scope, std::string_view line,
                                   bool& notFound, VariableMode mode);

/// `GetPlugInVariable`: the value of a variable; "" when it is undefined or cannot be resolved.
std::string GetPlugInVariable(Session& ctx, const PlugInScope& scope, std::string_view variable);

/// A PATH value as a folder: from its last backslash on cut off (when that stands after the
/// third character), then without double quotes.
std::string PathVariableFolder(std::string_view value);

}  // namespace kw
