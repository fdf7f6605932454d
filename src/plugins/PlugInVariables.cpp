#include "plugins/PlugInVariables.h"

#include <vector>

#include "config/IniFile.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "plugins/PlugInLine.h"
#include "session/Session.h"
#include "text/Split.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

constexpr std::string_view kRegistryMark = "HKEY";
constexpr std::string_view kDefaultValueName = "(STANDARD)";

// The variables being resolved, innermost last: a definition that leads back to one of them
// would never end.
using ResolutionStack = std::vector<std::string>;

std::string Resolve(Session& ctx, const PlugInScope& scope, std::string_view line,
                    VariableMode mode, ResolutionStack& stack, bool& notFound);

std::string VariableValue(Session& ctx, const PlugInScope& scope, std::string_view variable,
                          ResolutionStack& stack) {
    for (const std::string& open : stack)
        if (EqualsIgnoreCase(open, variable)) return "";
    std::string definition = ReadIniValue(ctx, scope.file, scope.name, variable);
    bool pathError = false;
    definition = ReplacePathVariables(ctx, definition, pathError);
    if (UpperCase(definition).find("$VAR") != std::string::npos) {
        stack.emplace_back(variable);
        bool notFound = false;
        definition = Resolve(ctx, scope, definition, VariableMode::Var, stack, notFound);
        stack.pop_back();
    }
    const std::vector<std::string_view> fields = Split(definition, "|");
    if (fields.size() <= 1) return definition;
    if (!fields.front().starts_with(kRegistryMark))
        return ReadIniValue(ctx, Field(fields, 1), Field(fields, 2), Field(fields, 3));
    const std::optional<RegRoot> root = RegRootFromName(Field(fields, 1));
    if (!root) return "";
    std::string_view valueName = Field(fields, 3);
    if (UpperCase(valueName) == kDefaultValueName) valueName = "";
    std::string value;
    if (RegValueGet(ctx, *root, Field(fields, 2), valueName, value) != platform::kErrorSuccess)
        return "";
    return value;
}

std::string Resolve(Session& ctx, const PlugInScope& scope, std::string_view line,
                    VariableMode mode, ResolutionStack& stack, bool& notFound) {
    const std::string_view marker = mode == VariableMode::Path ? "$PATH" : "$VAR";
    std::string result;
    std::size_t from = 0;
    const std::string upper = UpperCase(line);
    for (std::size_t at; (at = upper.find(marker, from)) != std::string::npos;) {
        const std::size_t close = line.find('$', at + 1);
        const std::string variable(
            line.substr(at + 1, close == std::string_view::npos ? close : close - at - 1));
        std::string value =
            close == std::string_view::npos ? "" : VariableValue(ctx, scope, variable, stack);
        if (mode == VariableMode::Path) value = PathVariableFolder(value);
        if (!value.empty() && UpperCase(value).find(marker) != std::string::npos) {
            // A value that holds tokens of the same kind has them replaced in turn.
            stack.push_back(variable);
            value = Resolve(ctx, scope, value, mode, stack, notFound);
            stack.pop_back();
        }
        if (value.empty()) {
            notFound = true;
            return "";
        }
        result.append(line.substr(from, at - from)).append(value);
        from = close + 1;
    }
    return result.append(line.substr(from));
}

}  // namespace

std::string ReplacePlugInVariables(Session& ctx, const PlugInScope& scope, std::string_view line,
                                   bool& notFound, VariableMode mode) {
    notFound = false;
    ResolutionStack stack;
    return Resolve(ctx, scope, line, mode, stack, notFound);
}

std::string GetPlugInVariable(Session& ctx, const PlugInScope& scope, std::string_view variable) {
    ResolutionStack stack;
    return VariableValue(ctx, scope, variable, stack);
}

std::string PathVariableFolder(std::string_view value) {
    const std::size_t backslash = value.rfind('\\');
    if (backslash != std::string_view::npos && backslash >= 3) value = value.substr(0, backslash);
    std::string folder;
    for (char c : value)
        if (c != '"') folder += c;
    return folder;
}

}  // namespace kw
