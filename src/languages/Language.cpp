/*
 * Looks up texts by number: a loaded table comes first, and any number it lacks falls back to the
 * built-in German table.
 */
#include "languages/Language.h"

namespace kw {

std::string Language::Message(int number) const {
    if (auto it = texts_.find(number); it != texts_.end()) return it->second;
    return GermanMessage(number);
}

void Language::UseBuiltIn() {
    // With the table cleared, every lookup falls through to German.
    texts_.clear();
    name_ = "Deutsch";
}

void Language::UseTable(std::map<int, std::string> texts, std::string name) {
    texts_ = std::move(texts);
    name_ = std::move(name);
}

}  // namespace kw
