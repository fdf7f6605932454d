#pragma once
// A click on an entry of the menu "Sprache", with everything the window derives from the texts.

#include <string_view>

namespace kw {

struct Context;

/// Loads the language (`ChooseLanguage`), gives the boxes their new captions, renews the texts
/// of the category list and the log menu states (the tooltip of "Logdateien löschen").
void SwitchLanguage(Context& ctx, std::string_view caption);

}  // namespace kw
