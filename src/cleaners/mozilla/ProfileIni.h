#pragma once
// Reading the browsers' own small text files: profiles.ini, and paths in their registries.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

/// Texts in the browsers' files are UTF-8; old Windows builds wrote the system's 8-bit code
/// page, which is taken when the bytes are no valid UTF-8.
std::string TextFromBytes(std::string_view bytes);

/// An INI text as the profile functions of Windows read it: section and key names without
/// regard to case, the first of equal names wins, values trimmed and taken out of one pair of
/// quotes.
class ProfileIni {
  public:
    explicit ProfileIni(std::string_view text);
    /// Section names in file order, each once.
    const std::vector<std::string>& SectionNames() const { return names_; }
    /// The value of a key, "" when missing.
    std::string Value(std::string_view section, std::string_view key) const;

  private:
    struct Entry {
        std::size_t section;
        std::string key, value;
    };
    std::vector<std::string> names_;
    std::vector<Entry> entries_;
};

}  // namespace kw
