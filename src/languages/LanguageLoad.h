#pragma once
// Loading a language and fetching its texts by number.

#include <string>
#include <string_view>

#include "session/Language.h"

namespace kw {

struct Session;

/// Whether a language name stands for the built-in German table ("German" or "Deutsch").
bool IsBuiltInLanguageName(std::string_view name);

/// `GetLng`: loads a language and applies it, returning the texts of the controls it names.
/// "", "German" and "Deutsch" take the built-in table. Any other name is the file name & ".lng"
/// in the data folder, else in its subfolder "lng"; when there is none (or it cannot be
/// read) the message "Sprachdatei: '<name>' nicht gefunden !" is shown and German is used.
/// Lines of the file that are no entry are skipped, each with an error-log line; numbers the
/// file lacks keep their German texts.
ControlTexts GetLng(Session& ctx, std::string_view name);

/// `SetLng2Controls`: applies the loaded language again: rebuilds its message table and gives
/// the texts of the controls it names (the others keep the text they have).
ControlTexts SetLng2Controls(Session& ctx);

/// `GetLanguageMessage`: the text of a number in the loaded language (German where it has
/// none). A number outside the message table shows a warning box and gives "".
std::string GetLanguageMessage(Session& ctx, int number);

}  // namespace kw
