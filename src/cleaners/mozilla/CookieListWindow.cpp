/*
 * Drives the cookie keep-list window without widgets. Load fills a CheckList with the stored keep
 * entries ticked, then adds the existing cookies unticked, from the URL cache or from the chosen
 * Netscape profiles. Apply writes the ticked texts back. In Netscape mode a right click makes an
 * item current and offers either turning it into a "host - *" domain entry or removing such an
 * entry. The mode picks both the setting and the window-size key.
 */
#include "cleaners/mozilla/CookieListWindow.h"

#include "cleaners/CookieKeepList.h"
#include "cleaners/SQLite3.h"
#include "cleaners/UrlCacheCookies.h"
#include "cleaners/mozilla/MozillaTextFiles.h"
#include "cleaners/mozilla/NetscapeProfiles.h"
#include "config/StoredList.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw {
namespace {

// "example.org - sid" gives "example.org"; an item without " - " is returned whole.
std::string_view HostOf(std::string_view item) {
    const std::size_t cut = item.find(" - ");
    return cut == std::string_view::npos ? item : item.substr(0, cut);
}

}  // namespace

bool CookieListWindow::CanOpen(Session& ctx, Mode mode) {
    return mode != Mode::Netscape || !ChosenNetscapeProfiles(ctx).empty();
}

std::string CookieListWindow::NoProfileText(Session& ctx) {
    return ExpandMessage(ctx.language.Message(msg::kChooseProfileForCookies));
}

std::string_view CookieListWindow::Setting() const {
    return mode_ == Mode::Netscape ? kKeepListNN : kKeepListIE;
}

std::string_view CookieListWindow::SizeKey() const {
    return mode_ == Mode::Netscape ? "NN_Window" : "IE_Window";
}

void CookieListWindow::Load() {
    list_ = CheckList();
    // Stored entries go in first and ticked; the cookies found afterwards are passed unticked.
    for (std::string& entry : ReadStoredList(ctx_, Setting())) list_.Add(std::move(entry), true);
    if (mode_ == Mode::InternetExplorer)
        for (const platform::UrlCacheEntry& cookie : CookieEntries(ctx_))
            list_.AddUnlessHeld(CookieName(cookie), false);
    else
        for (const std::string& profile : ChosenNetscapeProfiles(ctx_)) AddProfileCookies(profile);
    list_.ResetApply();
}

void CookieListWindow::AddProfileCookies(const std::string& profile) {
    platform::WinError error = 0;
    const std::string txt = BuildPath(profile, "cookies.txt");
    if (FileExists(ctx_, txt)) {
        if (const std::optional<std::string> text = ctx_.services.files.ReadFile(txt, error)) {
            // Only lines ended by a newline are read; a last line without one is dropped by the
            // break.
            for (std::size_t start = 0; start < text->size();) {
                std::size_t end = text->find('\n', start);
                if (end == std::string::npos) break;
                const std::optional<CookieLine> cookie =
                    ParseCookieLine(std::string_view(*text).substr(start, end - start));
                if (cookie) list_.AddUnlessHeld(CookieKey(cookie->host, cookie->name), false);
                start = end + 1;
            }
        }
    }
    const std::string sqlite = BuildPath(profile, "cookies.sqlite");
    if (!FileExists(ctx_, sqlite)) return;
    // The database is opened read-only through its host path. A failed query is logged with the
    // database's reason, and any rows read are still added.
    const auto db = SqliteDatabase::Open(ctx_.services.files.ToHostPath(sqlite),
                                         SqliteDatabase::Access::ReadOnly);
    SqlTable rows;
    // Each row is built as "host - name", the form that HostOf and KeepDomain split on.
    SQLite3Query(*db, "select host || ' - ' || name from moz_cookies", rows);
    if (db->Failed())
        WriteErrorLogFile(ctx_, "Fehler bei GetCookieList_NN: " + sqlite + " (" + db->Why() + ")");
    for (const SqlRow& row : rows)
        if (!row.empty() && row[0].type == SqlValue::Type::Text)
            list_.AddUnlessHeld(row[0].text, false);
}

void CookieListWindow::Apply() {
    std::vector<std::string> kept;
    for (const CheckList::Item& item : list_.Items())
        if (item.ticked) kept.push_back(item.text);
    // Only ticked items are stored, in list order.
    StoreList(ctx_, Setting(), kept);
    list_.ResetApply();
}

std::optional<CookieListWindow::ContextMenu> CookieListWindow::RightClick(
    std::optional<std::size_t> itemUnderPointer) {
    if (mode_ != Mode::Netscape) return std::nullopt;
    list_.SetCurrent(itemUnderPointer);
    const std::optional<std::size_t> current = list_.Current();
    // An item ending in "- *" is a domain entry and offers only forgetting. Any other current
    // item, or none, offers only keeping.
    const bool domain = current && list_.Items()[*current].text.ends_with("- *");
    return ContextMenu{!domain, domain};
}

void CookieListWindow::KeepDomain() {
    const std::optional<std::size_t> current = list_.Current();
    if (!current) return;
    const std::string item = list_.Items()[*current].text;
    // Items without " - " have no host part and are left alone.
    if (item.find(" - ") == std::string::npos) return;
    const std::string host(HostOf(item));
    list_.SetText(*current, host + " - *");
    // Walking down from the last index means a removal never shifts an item still to be checked.
    for (std::size_t i = list_.Items().size(); i-- > 0;) {
        if (i == *list_.Current()) continue;
        const std::string& text = list_.Items()[i].text;
        // For host "a.org", "a.org - sid" goes but "a.org - *" stays; host.size() + 3 skips the
        // host and " - ".
        if (text.find(" - ") != std::string::npos && HostOf(text) == host &&
            text.substr(host.size() + 3) != "*")
            list_.Remove(i);
    }
}

void CookieListWindow::ForgetDomain() {
    if (const std::optional<std::size_t> current = list_.Current()) list_.Remove(*current);
}

// Each mode keeps its own size, under "NN_Window" or "IE_Window".
ListWindowSize CookieListWindow::Size() const { return ReadListWindowSize(ctx_, SizeKey()); }

void CookieListWindow::StoreSize(const ListWindowSize& size) {
    StoreListWindowSize(ctx_, SizeKey(), size);
}

std::string CookieListWindow::Caption() const {
    return "  Kehrwisch - " + ctx_.language.Message(msg::kCookieListTitle);
}
std::string CookieListWindow::CounterLabel() const {
    return ctx_.language.Message(msg::kCookieCounter);
}
std::string CookieListWindow::KeepDomainCaption() const {
    return ctx_.language.Message(msg::kKeepDomain);
}
std::string CookieListWindow::ForgetDomainCaption() const {
    return ctx_.language.Message(msg::kForgetDomain);
}

}  // namespace kw
