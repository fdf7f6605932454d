#pragma once
// The list window `frmList` in its two cookie modes, without widgets: the kept cookies
// (ticked) and the cookies that exist now, the domain entries of the Netscape/Mozilla list,
// and what applying stores. The view shows the items and calls the operations.

#include <optional>
#include <string>

#include "cleaners/CheckList.h"
#include "config/ListWindowSize.h"

namespace kw {

struct Session;

class CookieListWindow {
  public:
    enum class Mode { InternetExplorer = 1, Netscape = 3 };

    CookieListWindow(Session& ctx, Mode mode) : ctx_(ctx), mode_(mode) {}

    /// Mode "3" needs chosen profiles; without them the caller shows `NoProfileText` (message
    /// 252, " Kehrwisch", information) and opens the profile window instead.
    static bool CanOpen(Session& ctx, Mode mode);
    static std::string NoProfileText(Session& ctx);

    /// The stored entries (ticked), then the cookies that exist and are not listed yet: the
    /// cookie entries of the URL cache in mode "1", those of the chosen profiles' cookies.txt
    /// and cookies.sqlite in mode "3".
    void Load();

    CheckList& List() { return list_; }
    const CheckList& List() const { return list_; }

    /// "Übernehmen": stores the ticked items in list order (the empty text for none). The window
    /// then closes; `KeepListActive` tells whether the main window shows its star.
    void Apply();

    /// The context menu of a right click (mode "3" only), after the item under the pointer (if
    /// any) became current: which of its two entries is offered.
    struct ContextMenu {
        bool keepDomain = false;    ///< "alle Cookies der Domain auslassen"
        bool forgetDomain = false;  ///< "Cookies der Domain wieder löschen"
    };
    std::optional<ContextMenu> RightClick(std::optional<std::size_t> itemUnderPointer);
    /// Entry 1: the current item becomes "host - *" and the host's other items go.
    void KeepDomain();
    /// Entry 2: the current domain entry goes; its cookies come back at the next filling.
    void ForgetDomain();

    /// The remembered size of this mode's window and its lower bounds.
    ListWindowSize Size() const;
    void StoreSize(const ListWindowSize& size);

    std::string Caption() const;  ///< "  Kehrwisch - Cookies beim Löschen auslassen"
    std::string CounterLabel() const;
    std::string KeepDomainCaption() const;
    std::string ForgetDomainCaption() const;

  private:
    void AddProfileCookies(const std::string& profile);
    std::string_view Setting() const;
    std::string_view SizeKey() const;

    Session& ctx_;
    Mode mode_;
    CheckList list_;
};

}  // namespace kw
