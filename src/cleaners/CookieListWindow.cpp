/*
 * Fills a CheckList from the stored keep list, every entry ticked, then lets the source append the
 * cookies that exist now. Apply writes the ticked texts back under the same setting. The
 * right-click menu and the domain operations work on the list's current item, so RightClick makes
 * the item under the pointer current first.
 */
#include "cleaners/CookieListWindow.h"

#include "config/StoredList.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw {
namespace {

std::string_view HostOf(std::string_view item) {
    const std::size_t cut = item.find(" - ");
    return cut == std::string_view::npos ? item : item.substr(0, cut);
}

}  // namespace

std::string CookieListWindow::NoProfileText(Session& ctx) {
    return ExpandMessage(ctx.language.Message(msg::kChooseProfileForCookies));
}

void CookieListWindow::Load() {
    list_ = CheckList();
    for (std::string& entry : ReadStoredList(ctx_, source_.setting))
        list_.Add(std::move(entry), true);
    source_.addFound(ctx_, list_);
    // Whatever the source's filling did to the current item and the apply state is cleared, so
    // applying starts disabled.
    list_.ResetApply();
}

void CookieListWindow::Apply() {
    std::vector<std::string> kept;
    for (const CheckList::Item& item : list_.Items())
        if (item.ticked) kept.push_back(item.text);
    StoreList(ctx_, source_.setting, kept);
    list_.ResetApply();
}

std::optional<CookieListWindow::ContextMenu> CookieListWindow::RightClick(
    std::optional<std::size_t> itemUnderPointer) {
    if (!source_.domainEntries) return std::nullopt;
    list_.SetCurrent(itemUnderPointer);
    const std::optional<std::size_t> current = list_.Current();
    // With no current item the menu offers the keep entry, and KeepDomain then does nothing.
    const bool domain = current && list_.Items()[*current].text.ends_with("- *");
    return ContextMenu{!domain, domain};
}

void CookieListWindow::KeepDomain() {
    const std::optional<std::size_t> current = list_.Current();
    if (!current) return;
    const std::string item = list_.Items()[*current].text;
    if (item.find(" - ") == std::string::npos) return;
    const std::string host(HostOf(item));
    list_.SetText(*current, host + " - *");
    // Walking from the end lets Remove drop items without shifting the ones still to visit. Remove
    // also moves the current index down, so it is read afresh on each pass.
    for (std::size_t i = list_.Items().size(); i-- > 0;) {
        if (i == *list_.Current()) continue;
        const std::string& text = list_.Items()[i].text;
        // Only the host's exact cookies go; a "host - *" entry of the same host stays.
        if (text.find(" - ") != std::string::npos && HostOf(text) == host &&
            text.substr(host.size() + 3) != "*")
            list_.Remove(i);
    }
}

void CookieListWindow::ForgetDomain() {
    if (const std::optional<std::size_t> current = list_.Current()) list_.Remove(*current);
}

ListWindowSize CookieListWindow::Size() const { return ReadListWindowSize(ctx_, source_.sizeKey); }

void CookieListWindow::StoreSize(const ListWindowSize& size) {
    StoreListWindowSize(ctx_, source_.sizeKey, size);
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
