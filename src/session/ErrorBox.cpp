/*
 * Builds the German error text from the procedure, the number and the description, and shows it as
 * an exclamation message through the session's user interface.
 */
#include "session/ErrorBox.h"

#include <string>

#include "session/Session.h"

namespace kw {

void ShowErrorBox(Session& ctx, std::string_view procedure, long number,
                  std::string_view description) {
    std::string text = "Es trat ein Fehler bei ";
    text += procedure;
    text += " auf.\nFehler: " + std::to_string(number) + "\n";
    text += description;
    ctx.services.ui.ShowMessage(text, " Fehler in Kehrwisch", MessageKind::Exclamation);
}

}  // namespace kw
