#pragma once
// Qt's own texts (names of shortcut keys, standard buttons, the folder chooser) follow the
// program's language: German while the built-in German table is in use, else Qt's English.

namespace kw {
class Language;
}

namespace kw::ui {

/// Installs or removes Qt's German translation for `language`. False when German is wanted but
/// the translation file is missing (Qt then speaks English).
bool FollowLanguage(const Language& language);

}  // namespace kw::ui
