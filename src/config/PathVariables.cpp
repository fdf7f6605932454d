// `ReplacePathVariables` and `ReplaceWindir`: folder variables in plug-in lines and settings.
#include <array>

#include "config/FolderText.h"
#include "config/SpecialFolders.h"
#include "session/Session.h"

namespace kw {
namespace {

// A placeholder and where its replacement comes from.
struct Variable {
    std::string_view text;
    std::string_view source;  ///< kind for ReplaceWindir, or special-folder name
};

// These three are handled by ReplaceWindir, which also looks up the placeholder text here by kind.
constexpr std::array<Variable, 3> kDirectoryVariables = {{
    {"$WINDIR$", "Windows"},
    {"$SYSTEMDIR$", "System"},
    {"$USERTEMPDIR$", "UserTemp"},
}};

// In the order of the lookup: when a text holds several, the last one found is replaced.
constexpr std::array<Variable, 9> kFolderVariables = {{
    {"$USERPROFILEDIR$", "UserProfileDir"},
    {"$ALLUSERSPROFILEDIR$", "AllUsersProfileDir"},
    {"$PROGRAMFILESDIR$", "ProgramFilesDir"},
    {"$APPDATADIR$", "AppData"},
    {"%APPDATA%", "AppData"},
    {"$LOCALAPPDATADIR$", "LocalAppData"},
    {"$ALLUSERSAPPDATADIR$", "AllUsersAppData"},
    {"$MYDOCUMENTS$", "MyDocuments"},
    {"$ALLUSERSDOCUMENTS$", "AllUsersDocuments"},
}};

constexpr std::string_view kEnvironMarker = "$ENVIRON:";

// Replaces every occurrence of `variable`; `ignoreCase` decides how occurrences are found.
std::string ReplaceAll(std::string_view text, std::string_view variable, std::string_view value,
                       bool ignoreCase) {
    // Copies the text between matches and the value for each match; the search resumes after the
    // match, so a value holding the variable is not replaced again. `variable` must be non-empty,
    // or it is found at `from` each time.
    std::string out;
    std::size_t from = 0;
    while (true) {
        std::size_t at =
            ignoreCase ? FindIgnoreCase(text, variable, from) : text.find(variable, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(value);
        from = at + variable.size();
    }
    out.append(text.substr(from));
    return out;
}

// An unknown kind gives "", which ReplaceWindir turns into an error.
std::string DirectoryOfKind(Session& ctx, std::string_view kind) {
    if (kind == "Windows") return GetWindowsDir(ctx);
    if (kind == "System") return GetSystemDir(ctx);
    if (kind == "UserTemp") return GetTempDir(ctx);
    return "";
}

std::string_view VariableOfKind(std::string_view kind) {
    for (const Variable& v : kDirectoryVariables)
        if (v.source == kind) return v.text;
    return {};
}

}  // namespace

std::string ReplaceWindir(Session& ctx, std::string_view text, bool& error, std::string_view kind) {
    error = false;
    std::string folder = CleanFolderText(DirectoryOfKind(ctx, kind));
    // The trailing backslash is dropped so "$WINDIR$\x" yields a single separator.
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    // This check comes before the placeholder lookup, so an empty folder or an unknown kind gives
    // an error and an empty result even when the text holds no placeholder.
    if (folder.empty()) {
        error = true;
        return "";
    }
    std::string_view variable = VariableOfKind(kind);
    // Example: folder "C:\Win", text "$windir$\a;$WINDIR$\b": the first match is "$windir$", so
    // the result is "C:\Win\a;$WINDIR$\b".
    std::size_t at = FindIgnoreCase(text, variable);
    if (variable.empty() || at == std::string_view::npos) return std::string(text);
    // Only the spelling met first is replaced, wherever it occurs.
    return ReplaceAll(text, text.substr(at, variable.size()), folder, false);
}

std::string ReplacePathVariables(Session& ctx, std::string_view text, bool& error) {
    error = false;
    // The first directory placeholder found in array order decides; only its kind is replaced, and
    // the text goes back as ReplaceWindir leaves it.
    for (const Variable& v : kDirectoryVariables)
        if (FindIgnoreCase(text, v.text) != std::string_view::npos)
            return ReplaceWindir(ctx, text, error, v.source);

    const Variable* found = nullptr;
    for (const Variable& v : kFolderVariables)
        if (FindIgnoreCase(text, v.text) != std::string_view::npos) found = &v;
    std::string variable, value;
    std::size_t environ = FindIgnoreCase(text, kEnvironMarker);
    // $ENVIRON: takes precedence over any folder placeholder.
    if (environ != std::string_view::npos) {
        // The variable runs from the marker through the next '$', or to the end when none follows:
        // "$ENVIRON:TEMP$\x" gives "$ENVIRON:TEMP$".
        std::size_t close = text.find('$', environ + kEnvironMarker.size());
        variable = text.substr(environ, close == std::string_view::npos ? std::string_view::npos
                                                                        : close - environ + 1);
        value = GetSpecialFolder(ctx, text);
    } else if (found) {
        variable = found->text;
        value = GetSpecialFolder(ctx, found->source);
    } else {
        return std::string(text);
    }
    // Unlike ReplaceWindir, an unresolved folder leaves the text unchanged rather than empty.
    if (value.empty()) {
        error = true;
        return std::string(text);
    }
    // Every occurrence is replaced, in any case spelling.
    return ReplaceAll(text, variable, value, true);
}

}  // namespace kw
