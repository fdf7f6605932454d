#pragma once
// The loaded language: its entry list, the message table built from it and the texts it gives
// the controls of the main window. German is built in; other languages come from language files.

#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

/// The built-in German table holds the numbers 1 to kGermanMessageCount.
inline constexpr int kGermanMessageCount = 436;

/// One "number=text" line of a language.
struct LanguageEntry {
    int number = 0;
    std::string text;
};

enum class ControlProperty { Caption, ToolTip };

/// A control of the main window whose text comes from the language: its name in the window
/// ("loeschen", "ie", "mnClearMode"), its index in a control array (0 for a single control) and
/// whether the text is its caption or its tooltip.
struct ControlKey {
    std::string_view control;
    int index = 0;
    ControlProperty property = ControlProperty::Caption;

    auto operator<=>(const ControlKey&) const = default;
};

using ControlTexts = std::map<ControlKey, std::string>;

class Language {
  public:
    /// Starts with the built-in German table.
    Language();

    /// The text of a number: the language's own, else the German one, else "". Placeholders
    /// stay as they are.
    std::string Message(int number) const;
    /// Whether a number lies inside the message table: 0 up to the largest number that German
    /// or the language holds.
    bool HasNumber(int number) const;

    /// Takes a language's entry list (a later line of a number wins) and applies it.
    ControlTexts Load(std::string name, std::vector<LanguageEntry> entries);
    /// Takes the built-in German table under the name "Deutsch" and applies it.
    ControlTexts UseBuiltIn();
    /// `SetLng2Controls`: rebuilds the message table from the entry list and gives the texts of
    /// the controls that the entry list names; every other control keeps the text it had.
    ControlTexts Apply();

    /// The text a control has now: from the last language that named it (German at first).
    std::string ControlText(const ControlKey& key) const;

    const std::string& Name() const { return name_; }
    bool IsBuiltIn() const { return builtIn_; }
    const std::vector<LanguageEntry>& Entries() const { return entries_; }

  private:
    std::string name_;
    bool builtIn_ = true;
    std::vector<LanguageEntry> entries_;
    std::map<int, std::string> table_;
    int largestNumber_ = kGermanMessageCount;
    ControlTexts controls_;
};

/// The built-in German text of a number, "" when there is none.
const std::string& GermanMessage(int number);
/// The built-in German table as an entry list.
std::vector<LanguageEntry> GermanEntries();

}  // namespace kw
