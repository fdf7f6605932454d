/*
 * Resolves $VAR…$ and $PATH…$ tokens in a plug-in's lines from the definitions in its own section.
 * The constructor keeps the first value of each key. Replace and Value then go through Expand,
 * which finds the tokens, TokenValue, which caches a token's final value per mode, and Definition,
 * which resolves a variable once and reads it through Lookup. open_ lists the variables under
 * resolution, so a variable reached through itself counts as empty. One Work record carries the
 * byte budget and the first failure reason through all the recursion.
 */
#include "plugins/PlugInVariables.h"

#include <algorithm>

#include "config/IniFile.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "plugins/PlugInFiles.h"
#include "plugins/PlugInLine.h"
#include "session/RunStop.h"
#include "session/Session.h"
#include "text/Split.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::string_view kRegistryMark = "HKEY";
// A registry value name written like this, in any case, means the key's default value and is read
// with the empty name.
constexpr std::string_view kDefaultValueName = "(STANDARD)";

std::string_view MarkerOf(VariableMode mode) {
    return mode == VariableMode::Path ? "$PATH" : "$VAR";
}

bool HoldsMarker(std::string_view text, std::string_view marker) {
    // Markers are matched in any case, so "$path" counts as well as "$PATH".
    return !text.empty() && UpperCase(text).find(marker) != std::string::npos;
}

}  // namespace

/// What one replacement has done so far, and why it failed.
struct PlugInVariables::Work {
    // Bytes appended by all Expand levels of one replacement together, checked against
    // kExpansionWorkLimit.
    std::size_t produced = 0;
    Expansion outcome = Expansion::Done;

    std::nullopt_t Fail(Expansion why) {
        // Only the first failure reason is kept; callers that recover from a NotFound reset the
        // outcome to Done themselves.
        if (outcome == Expansion::Done) outcome = why;
        return std::nullopt;
    }
};

PlugInVariables::PlugInVariables(Session& ctx, const std::vector<std::string>& sectionLines)
    : ctx_(ctx) {
    for (const std::string& line : sectionLines) {
        const std::size_t equals = line.find('=');
        // Lines without "=" define nothing. A key is upper-cased and trimmed, so " var1 =x"
        // defines VAR1.
        if (equals == std::string::npos) continue;
        const std::string key(Trim(UpperCase(line.substr(0, equals))));
        // The first line of a key defines it, as `ReadIniValue` finds it.
        if (definitions_.contains(key)) continue;
        if (std::optional<std::string> value = IniLineValue(line, key))
            definitions_.emplace(key, std::move(*value));
    }
}

std::string PlugInVariables::Replace(std::string_view line, VariableMode mode, Expansion& outcome) {
    Work work;
    std::optional<std::string> result = Expand(line, mode, work);
    outcome = result ? Expansion::Done : work.outcome;
    return result.value_or("");
}

std::string PlugInVariables::Value(std::string_view variable) {
    Work work;
    // Value uses its own Work, so its budget starts at zero; the name is upper-cased to match the
    // stored keys.
    return Definition(UpperCase(variable), work).value_or("");
}

std::optional<std::string> PlugInVariables::Expand(std::string_view line, VariableMode mode,
                                                   Work& work) {
    const std::string_view marker = MarkerOf(mode);
    const std::string upper = UpperCase(line);
    std::string result;
    std::size_t from = 0;
    // Tokens are searched in the upper-case copy, and the same positions cut the original line, so
    // the text between tokens keeps its case.
    for (std::size_t at; (at = upper.find(marker, from)) != std::string::npos;) {
        // Definitions can nest deeply: a stop asked meanwhile is heeded here.
        if (RunStopped(ctx_)) return work.Fail(Expansion::Stopped);
        // The closing "$" is the next one after the token's own. "$VAR1$" thus gives the name
        // VAR1, which must be a key of the section; a token without a closing "$" fails as
        // NotFound.
        const std::size_t close = line.find('$', at + 1);
        if (close == std::string_view::npos) return work.Fail(Expansion::NotFound);
        const std::optional<std::string> value =
            TokenValue(upper.substr(at + 1, close - at - 1), mode, work);
        if (!value) return std::nullopt;
        // An empty value, including that of a variable reached through itself, fails the whole
        // line as NotFound.
        if (value->empty()) return work.Fail(Expansion::NotFound);
        result.append(line.substr(from, at - from)).append(*value);
        work.produced += value->size();
        // Line length and total bytes produced are checked after every token, so deep or doubling
        // definitions stop early.
        if (result.size() > kPlugInLineLimit || work.produced > kExpansionWorkLimit)
            return work.Fail(Expansion::TooLong);
        // Scanning resumes after the closing "$", so an inserted value is never scanned again at
        // this level.
        from = close + 1;
    }
    result.append(line.substr(from));
    if (result.size() > kPlugInLineLimit) return work.Fail(Expansion::TooLong);
    return result;
}

std::optional<std::string> PlugInVariables::TokenValue(const std::string& variable,
                                                       VariableMode mode, Work& work) {
    // Slot 1 caches PATH tokens and slot 0 VAR tokens, because the same name gives a folder in one
    // mode and the full value in the other.
    std::map<std::string, std::string>& cache = expanded_[mode == VariableMode::Path ? 1 : 0];
    if (const auto known = cache.find(variable); known != cache.end()) return known->second;
    std::optional<std::string> value = Definition(variable, work);
    if (!value) return std::nullopt;
    // A PATH value is cut to its folder before any nested $PATH tokens in it are replaced.
    if (mode == VariableMode::Path) value = PathVariableFolder(*value);
    if (HoldsMarker(*value, MarkerOf(mode))) {
        // A value that holds tokens of the same kind has them replaced in turn.
        open_.push_back(variable);
        value = Expand(*value, mode, work);
        open_.pop_back();
        // A stop or TooLong from inside is passed on. A NotFound inside leaves this token empty,
        // and resetting the outcome lets the outer Expand report its own NotFound.
        if (!value && work.outcome != Expansion::NotFound) return std::nullopt;
        // Not found inside: the token itself cannot be resolved, now or later.
        if (!value) work.outcome = Expansion::Done;
    }
    // Empty: not found. Only a variable that leads back to itself can be open here, and it is
    // empty however it is reached.
    return cache[variable] = value.value_or("");
}

std::optional<std::string> PlugInVariables::Definition(const std::string& variable, Work& work) {
    // A variable already being resolved yields "" here, which callers treat as not found; so
    // VAR1=$VAR1$x resolves to "".
    if (std::find(open_.begin(), open_.end(), variable) != open_.end()) return "";
    // A resolved definition is reused, so each INI or registry reference is read only once per
    // variable.
    if (const auto known = resolved_.find(variable); known != resolved_.end()) return known->second;
    const auto defined = definitions_.find(variable);
    std::string definition = defined == definitions_.end() ? "" : defined->second;
    bool pathError = false;
    // Path variables are replaced before $VAR tokens, and nested $VAR tokens are replaced in
    // either mode.
    definition = ReplacePathVariables(ctx_, definition, pathError);
    if (HoldsMarker(definition, "$VAR")) {
        open_.push_back(variable);
        std::optional<std::string> replaced = Expand(definition, VariableMode::Var, work);
        open_.pop_back();
        if (!replaced && work.outcome != Expansion::NotFound) return std::nullopt;
        if (!replaced) work.outcome = Expansion::Done;
        definition = replaced.value_or("");
    }
    // The reference is read only after all replacement, so an INI or registry reference can itself
    // be built from variables.
    std::string value = Lookup(definition);
    if (value.size() > kPlugInLineLimit) return work.Fail(Expansion::TooLong);
    return resolved_[variable] = std::move(value);
}

std::string PlugInVariables::Lookup(const std::string& definition) {
    const std::vector<std::string_view> fields = Split(definition, "|");
    // A definition without "|" is literal text. With "|", it is a registry reference when the
    // first field starts with HKEY, with that case; otherwise it is file|section|key, read from an
    // INI file.
    if (fields.size() <= 1) return definition;
    if (!fields.front().starts_with(kRegistryMark))
        return ReadIniValue(ctx_, Field(fields, 1), Field(fields, 2), Field(fields, 3));
    const std::optional<RegRoot> root = RegRootFromName(Field(fields, 1));
    // An unknown root or a failed registry read gives "", which Expand treats as not found.
    if (!root) return "";
    std::string_view valueName = Field(fields, 3);
    if (UpperCase(valueName) == kDefaultValueName) valueName = "";
    std::string value;
    if (RegValueGet(ctx_, *root, Field(fields, 2), valueName, value) != platform::kErrorSuccess)
        return "";
    return value;
}

std::string PathVariableFolder(std::string_view value) {
    const std::size_t backslash = value.rfind('\\');
    // The cut needs the backslash at index 3 or later. "C:\Prog\a.exe" becomes "C:\Prog", while
    // "C:\a.exe", whose last backslash is at index 2, stays whole.
    if (backslash != std::string_view::npos && backslash >= 3) value = value.substr(0, backslash);
    std::string folder;
    for (char c : value)
        if (c != '"') folder += c;
    return folder;
}

}  // namespace kw
