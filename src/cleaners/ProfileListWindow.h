#pragma once
// A browser's profile window without widgets: the found profiles with a tick for each chosen
// one. A browser cleaner gives it where its profiles are found and where the choice is stored;
// the view shows the items and calls the operations; it adds no logic.

#include <string>
#include <string_view>
#include <vector>

#include "cleaners/CheckList.h"

namespace kw {

struct Session;

/// Where a browser's profiles and the user's choice of them live.
struct ProfileListSource {
    int titleMessage = 0;  ///< "Auswahl der ...-Profile"
    /// The stored choice, in its order (profiles that vanished included).
    std::vector<std::string> (*chosen)(Session&) = nullptr;
    /// Appends every profile found that the list does not hold yet.
    void (*addFound)(Session&, std::vector<std::string>& list) = nullptr;
    void (*store)(Session&, const std::vector<std::string>& profiles) = nullptr;
    bool (*exists)(Session&, std::string_view folder) = nullptr;
};

class ProfileListWindow {
  public:
    ProfileListWindow(Session& ctx, const ProfileListSource& source) : ctx_(ctx), source_(source) {}

    /// Lists the stored profiles that still exist (ticked), then every other profile found,
    /// and applies the choice at once so that vanished profiles drop out of the setting.
    void Load();
    CheckList& List() { return list_; }
    const CheckList& List() const { return list_; }
    /// "Übernehmen": stores the ticked profiles in list order; the window stays open.
    void Apply();

    std::string Caption() const;
    std::string ApplyCaption() const;  ///< "Übernehmen"
    std::string CloseCaption() const;  ///< "Schließen"
    std::string TickAllTip() const;    ///< "alle auswählen"
    std::string TickNoneTip() const;   ///< "alle abwählen"

  private:
    Session& ctx_;
    ProfileListSource source_;
    CheckList list_;
};

}  // namespace kw
