#pragma once
// The filter dialog of the own folders (`frmOwnFilter`) without widgets: the folder list, the
// filters of the chosen folder, the refusals of "Hinzufügen" and the two switches. Every change
// is stored at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

enum class FilterRefusal {
    None,
    BadCharacter,  ///< message 235: > < ! ? : | / \ or the double quote
    Mixed,         ///< message 236: filters to delete and to keep in one list
    Twice,         ///< message 237: the list holds it already
};

/// Whether "Hinzufügen" takes `text` (trimmed) into `filters`; with `keepFiles` it becomes the
/// exclusion ">" & text.
FilterRefusal CheckNewFilter(const std::vector<std::string>& filters, std::string_view text,
                             bool keepFiles);
/// The text of the information box that explains a refusal.
std::string RefusalText(Session& ctx, FilterRefusal refusal);

class OwnFilterWindow {
  public:
    struct FolderEntry {
        int number = 0;
        std::string text;  ///< "(n) - path", "(n) * path" with filters
        bool ticked = false;
    };

    explicit OwnFilterWindow(Session& ctx) : ctx_(ctx) {}

    /// Fills the folder list and selects its first entry.
    void Load();
    const std::vector<FolderEntry>& Folders() const { return folders_; }
    std::optional<std::size_t> Selected() const { return selected_; }
    /// The own folder of the selected entry; 0 for none.
    int SelectedNumber() const;
    void Select(std::size_t index);

    const std::vector<std::string>& Filters() const { return filters_; }
    /// "Hinzufügen": the refusal, shown in its information box, or None once added.
    FilterRefusal AddFilter(std::string_view text, bool keepFiles);
    /// "Entfernen": the filter at `index`.
    void RemoveFilter(std::size_t index);

    std::string SubfoldersCaption() const;  ///< "incl. Unterverzeichnisse (n)"
    std::string StructureCaption() const;   ///< "Verzeichnisstruktur löschen (n)"
    bool SubfoldersTicked() const;
    bool StructureTicked() const;
    /// "Verzeichnisstruktur löschen" only while "incl. Unterverzeichnisse" is ticked.
    bool StructureEnabled() const { return SubfoldersTicked(); }
    void SetSubfolders(bool on);
    void SetStructure(bool on);

  private:
    void StoreFilters();
    void Reload();

    Session& ctx_;
    std::vector<FolderEntry> folders_;
    std::optional<std::size_t> selected_;
    std::vector<std::string> filters_;
};

}  // namespace kw
