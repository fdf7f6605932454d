#pragma once
// The profile window `frmOpera1` without widgets: a tree of the Opera profiles, each with a tick
// for "active" and two lines for its profile and cache folder. The view shows the tree and the
// button states and calls the operations; it adds no logic.

#include <string>
#include <vector>

namespace kw {

struct Session;

class OperaProfileWindow {
  public:
    struct Profile {
        int number = 0;  ///< the node's key
        bool ticked = false;
        std::string folder;
        std::string cache;
    };
    /// Which line of a profile a key names.
    enum class Line { None, Profile, Folder, Cache };

    explicit OperaProfileWindow(Session& ctx) : ctx_(ctx) {}

    /// Lists the profiles as the cleaner reads them, blank folders shown as the standard ones;
    /// a profile without any folder is left out.
    void Load();

    const std::vector<Profile>& Profiles() const { return profiles_; }
    /// The node keys: n, n & "a" (profile folder), n & "b" (cache folder).
    static std::string Key(int number, Line line);
    std::string ProfileText(const Profile& profile) const;  ///< "Opera-Profile n"
    std::string FolderText(const Profile& profile) const;   ///< "Profile-Pfad: folder"
    std::string CacheText(const Profile& profile) const;    ///< "Cache-Pfad: folder"

    /// A click on a node ("" for none): enables applying, and the remove button for a node.
    void Click(const std::string& key);
    /// A click on a profile's box.
    void Tick(int number, bool ticked);
    const std::string& SelectedKey() const { return selected_; }

    /// "Profile hinzufügen": a chosen folder becomes a new, inactive profile after the last.
    void AddProfile();
    /// The second button: "Profile entfernen" asks and removes the selected profile; "Pfad
    /// ändern" lets the user choose the selected line's folder anew.
    void RemoveOrChangePath();
    /// "Übernehmen": `SaveOperaProfiles`. A failed write is shown and leaves applying enabled.
    void Apply();

    bool RemoveEnabled() const { return removeEnabled_; }
    bool ApplyEnabled() const { return applyEnabled_; }
    std::string RemoveCaption() const;  ///< "Profile entfernen" or "Pfad ändern"

    std::string Caption() const;       ///< " Kehrwisch - Opera-Profile auswählen"
    std::string AddCaption() const;    ///< "Profile hinzufügen"
    std::string ApplyCaption() const;  ///< "Übernehmen"
    std::string CloseCaption() const;  ///< "Schließen"

  private:
    Line SelectedLine() const;
    Profile* SelectedProfile();
    void ChangeFolder(Profile& profile);
    void ChangeCache(Profile& profile);
    void RemoveProfile(const Profile& profile);

    Session& ctx_;
    std::vector<Profile> profiles_;
    std::string selected_;
    bool removeEnabled_ = false;
    bool applyEnabled_ = false;
};

}  // namespace kw
