#pragma once
// Which language the program starts with, and the language menu "Sprache".

#include <string>
#include <string_view>
#include <vector>

#include "session/Language.h"

namespace kw {

struct Session;

/// The language of a locale's primary language number (decimal text): "7" German, "9" English,
/// "12" French, "19" Dutch, "5" Czech, "16" Italiano, "10" Spanish, "3" Catalan; "" otherwise.
std::string LanguageForLocale(std::string_view primaryLanguageId);

/// The language to load at start: the setting "Language", else the one of the user's locale
/// ("" when the locale is none of the table, which loads German without a message).
std::string StartLanguageName(Session& ctx);

struct LanguageMenuEntry {
    std::string caption;
    bool ticked = false;
};

/// The entries of the menu "Sprache": "Deutsch", then one per language file "*.lng" of the
/// data folder (or, when it holds none, of its subfolder "lng"), named by the file without
/// ".lng" and sorted by character codes. The entry of the loaded language is ticked.
std::vector<LanguageMenuEntry> LanguageMenu(Session& ctx);

/// A click on an entry of the language menu: loads that language (`GetLng`), stores its caption
/// as the setting "Language" and puts message 223 into the report box. Returns the control
/// texts of the new language; the caller renews what the window derives from them.
ControlTexts ChooseLanguage(Session& ctx, std::string_view caption);

}  // namespace kw
