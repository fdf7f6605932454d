/*
 * Builds a German error text from the procedure, the error number and the description, and shows
 * it through the user interface as an exclamation message.
 */
#include "run/ErrorBox.h"

#include <string>

#include "run/Context.h"

namespace kw {

void ShowErrorBox(Context& ctx, std::string_view procedure, long number,
                  std::string_view description) {
    std::string text = "Es trat ein Fehler bei ";
    text += procedure;
    text += " auf.\nFehler: " + std::to_string(number) + "\n";
    text += description;
    ctx.services.ui.ShowMessage(text, " Fehler in Kehrwisch", MessageKind::Exclamation);
}

}  // namespace kw
