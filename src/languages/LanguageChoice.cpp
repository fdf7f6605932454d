/*
 * Chooses the start language from the stored setting or the user's locale, builds the "Sprache"
 * menu from language files, and applies the user's choice. LanguageMenu scans the data folder for
 * *.lng files, and scans its "lng" subfolder only when that finds none. It then drops built-in
 * names, sorts the rest, and skips names that repeat an earlier entry ignoring case, after the
 * fixed "Deutsch" entry. ChooseLanguage loads through GetLng before it stores the setting, so the
 * report message already comes from the new table.
 */
#include "languages/LanguageChoice.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "languages/LanguageLoad.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

struct LocaleLanguage {
    std::string_view id;
    std::string_view name;
};

constexpr std::array<LocaleLanguage, 8> kLocaleLanguages = {{
    {"7", "German"},
    {"9", "English"},
    {"12", "French"},
    {"19", "Dutch"},
    {"5", "Czech"},
    {"16", "Italiano"},
    {"10", "Spanish"},
    {"3", "Catalan"},
}};

constexpr std::string_view kExtension = ".lng";

// The names of the language files of one folder, without ".lng".
std::vector<std::string> LanguageFileNames(Session& ctx, const std::string& folder) {
    std::vector<std::string> names;
    platform::WinError error = platform::kErrorSuccess;
    auto listing = ctx.services.files.List(folder, platform::FindDetail::Names, error);
    if (!listing) return names;
    platform::FindData entry;
    while (listing->Next(entry)) {
        const std::string_view name = entry.name;
        // Only plain files longer than the extension count, so a file named just ".lng" is
        // skipped. The extension test ignores case, so "English.LNG" gives "English".
        if (entry.kind != platform::EntryKind::File || name.size() <= kExtension.size()) continue;
        if (!EqualsIgnoreCase(name.substr(name.size() - kExtension.size()), kExtension)) continue;
        names.emplace_back(name.substr(0, name.size() - kExtension.size()));
    }
    return names;
}

}  // namespace

std::string LanguageForLocale(std::string_view primaryLanguageId) {
    for (const LocaleLanguage& entry : kLocaleLanguages)
        if (entry.id == primaryLanguageId) return std::string(entry.name);
    return "";
}

std::string StartLanguageName(Session& ctx) {
    std::string name = GetConfig(ctx, kSection, "Language");
    // An empty stored setting defers to the locale, and a locale outside the table leaves the name
    // empty.
    if (name.empty()) name = LanguageForLocale(GetUserLanguageId(ctx));
    return name;
}

std::vector<LanguageMenuEntry> LanguageMenu(Session& ctx) {
    std::vector<std::string> names = LanguageFileNames(ctx, ctx.dataFolder);
    // The subfolder is scanned only when the data folder itself holds no language file, so files
    // in both places are never merged.
    if (names.empty()) names = LanguageFileNames(ctx, BuildPath(ctx.dataFolder, "lng"));
    // A file named after German would only load the built-in table again.
    std::erase_if(names, [](const std::string& n) { return IsBuiltInLanguageName(n); });
    // Sorting by character codes puts upper case before lower case, so "Zulu" comes before
    // "english".
    std::sort(names.begin(), names.end());

    // "Deutsch" always comes first and is ticked exactly when the built-in table is in use.
    std::vector<LanguageMenuEntry> menu{{"Deutsch", ctx.language.IsBuiltIn()}};
    for (std::string& name : names) {
        // Names that differ only in case name the same file on Windows.
        if (std::any_of(menu.begin(), menu.end(), [&](const LanguageMenuEntry& e) {
                return EqualsIgnoreCase(e.caption, name);
            }))
            continue;
        // A file entry is ticked only when a file table is loaded and its name matches this entry
        // in any case.
        const bool ticked =
            !ctx.language.IsBuiltIn() && EqualsIgnoreCase(name, ctx.language.Name());
        menu.push_back({std::move(name), ticked});
    }
    return menu;
}

ControlTexts ChooseLanguage(Session& ctx, std::string_view caption) {
    ControlTexts texts = GetLng(ctx, caption);
    SetConfig(ctx, kSection, "Language", caption);
    ctx.report.SetText(ctx.language.Message(msg::kLanguageGerman));
    return texts;
}

}  // namespace kw
