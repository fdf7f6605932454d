#pragma once
// The cookie keep-list window `frmList` without widgets: the kept cookies (ticked) and the
// cookies that exist now, the domain entries of a browser's "host - name" list, and what
// applying stores. A browser cleaner gives it its list (`CookieListSource`); the view shows the
// items and calls the operations.

#include <optional>
#include <string>
#include <string_view>

#include "cleaners/CheckList.h"
#include "config/ListWindowSize.h"

namespace kw {

struct Session;

/// A browser's cookie keep list: where it is stored and which cookies exist to choose from.
struct CookieListSource {
    std::string_view setting;  ///< the keep list, "entry;;entry;;"
    std::string_view sizeKey;  ///< the remembered size of its window
    /// Entries "host - name" with "host - *" for a whole host: the right click offers the
    /// domain entries.
    bool domainEntries = false;
    /// The box beside which the main window shows a star while the list is not empty, and the
    /// control whose tooltip the star takes.
    int starBox = 1;
    std::string_view starControl;
    /// Whether there is anything to list (nullptr: always). Without, the caller shows
    /// `CookieListWindow::NoProfileText` and opens the profile window instead.
    bool (*canOpen)(Session&) = nullptr;
    /// Appends the cookies that exist now and that the list does not hold yet, unticked.
    void (*addFound)(Session&, CheckList& list) = nullptr;
};

class CookieListWindow {
  public:
    CookieListWindow(Session& ctx, const CookieListSource& source) : ctx_(ctx), source_(source) {}

    bool CanOpen() const { return !source_.canOpen || source_.canOpen(ctx_); }
    /// Message 252: no profile chosen whose cookies could be listed.
    static std::string NoProfileText(Session& ctx);

    /// The stored entries (ticked), then the cookies that exist and are not listed yet.
    void Load();

    CheckList& List() { return list_; }
    const CheckList& List() const { return list_; }

    /// "Übernehmen": stores the ticked items in list order (the empty text for none). The window
    /// then closes; `KeepListActive` tells whether the main window shows its star.
    void Apply();

    /// The context menu of a right click (domain entries only), after the item under the
    /// pointer (if any) became current: which of its two entries is offered.
    struct ContextMenu {
        bool keepDomain = false;    ///< "alle Cookies der Domain auslassen"
        bool forgetDomain = false;  ///< "Cookies der Domain wieder löschen"
    };
    std::optional<ContextMenu> RightClick(std::optional<std::size_t> itemUnderPointer);
    /// Entry 1: the current item becomes "host - *" and the host's other items go.
    void KeepDomain();
    /// Entry 2: the current domain entry goes; its cookies come back at the next filling.
    void ForgetDomain();

    /// The remembered size of this list's window and its lower bounds.
    ListWindowSize Size() const;
    void StoreSize(const ListWindowSize& size);

    std::string Caption() const;  ///< "  Kehrwisch - Cookies beim Löschen auslassen"
    std::string CounterLabel() const;
    std::string KeepDomainCaption() const;
    std::string ForgetDomainCaption() const;

  private:
    Session& ctx_;
    const CookieListSource& source_;
    CheckList list_;
};

}  // namespace kw
