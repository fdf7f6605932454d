#pragma once
// The profile window `frmNetscape` without widgets: the found profiles with a tick for each
// chosen one. The view shows the items and calls the operations; it adds no logic.

#include <string>

#include "cleaners/CheckList.h"

namespace kw {

struct Session;

class NetscapeProfileWindow {
  public:
    explicit NetscapeProfileWindow(Session& ctx) : ctx_(ctx) {}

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
    CheckList list_;
};

}  // namespace kw
