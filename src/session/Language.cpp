/*
 * Keeps the language's entry list and rebuilds from it the number-to-text table and the control
 * texts. Load and UseBuiltIn store the entries and call Apply, which returns only the control
 * texts that this list named.
 */
#include "session/Language.h"

#include <algorithm>
#include <utility>

#include "session/ControlTargets.h"

namespace kw {

Language::Language() { UseBuiltIn(); }

std::string Language::Message(int number) const {
    if (auto it = table_.find(number); it != table_.end()) return it->second;
    return GermanMessage(number);
}

bool Language::HasNumber(int number) const { return number >= 0 && number <= largestNumber_; }

ControlTexts Language::Load(std::string name, std::vector<LanguageEntry> entries) {
    name_ = std::move(name);
    builtIn_ = false;
    entries_ = std::move(entries);
    return Apply();
}

ControlTexts Language::UseBuiltIn() {
    ControlTexts texts = Load("Deutsch", GermanEntries());
    // This is set after Load because Load clears builtIn_.
    builtIn_ = true;
    return texts;
}

ControlTexts Language::Apply() {
    table_.clear();
    // Starting at kGermanMessageCount keeps every German number inside HasNumber, even for a
    // language with fewer numbers. An entry numbered 500 raises the bound to 500.
    largestNumber_ = kGermanMessageCount;
    ControlTexts named;
    for (const LanguageEntry& entry : entries_) {
        table_[entry.number] = entry.text;
        largestNumber_ = std::max(largestNumber_, entry.number);
        if (const ControlTarget* target = FindControlTarget(entry.number))
            named[target->key] = entry.text;
    }
    for (const auto& [key, text] : named) controls_[key] = text;
    return named;
}

std::string Language::ControlText(const ControlKey& key) const {
    if (auto it = controls_.find(key); it != controls_.end()) return it->second;
    return "";
}

}  // namespace kw
