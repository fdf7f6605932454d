#pragma once
// The program's texts by number: the built-in German table, or a language file.

#include <map>
#include <string>

namespace kw {

class Language {
public:
    /// `GetLanguageMessage`: the text of a number in the chosen language, the German text where
    /// the language file has none, "" for an unknown number. Placeholders stay as they are.
    std::string Message(int number) const;
    /// Chooses German, the built-in table.
    void UseBuiltIn();
    /// Takes the texts of a language file's contents (Windows-1252, or UTF-8 with a BOM).
    void UseTable(std::map<int, std::string> texts, std::string name);
    const std::string& Name() const { return name_; }

private:
    std::map<int, std::string> texts_;
    std::string name_ = "Deutsch";
};

/// The built-in German text of a number, "" when there is none.
const std::string& GermanMessage(int number);

}  // namespace kw
