/*
 * Maps the Internet Explorer option boxes to clearing functions. Box 6 is offered only with admin
 * rights and gets the whole selection; the other boxes run alone.
 */
#include "cleaners/UrlCacheCookies.h"
#include "cleaners/ie/IECleaner.h"

namespace kw {

const CookieListSource* InternetExplorerCleaner::CookieList() const {
    return &UrlCacheCookieList();
}

void InternetExplorerCleaner::DecideAvailability(Session& session, std::span<ActionBox> boxes) {
    for (ActionBox& box : boxes)
        if (box.index == 6) box.SetAvailable(HasAdminRights(session));
}

void InternetExplorerCleaner::Run(Session& session, const Selection& selection) {
    using Action = void (*)(Session&);
    constexpr Action kActions[] = {Clear_IECookies, Clear_IECache, Clear_IEVerlauf, Clear_IEURLs,
                                   Clear_IEAutoComplete};
    for (const ActionBox* box : selection.boxes) {
        // Box index 3 calls kActions[2], which is Clear_IEVerlauf. Indexes outside 1 to 6 do
        // nothing.
        if (box->index >= 1 && box->index <= 5)
            kActions[box->index - 1](session);
        else if (box->index == 6)
            Clear_IndexDat(session, selection);
    }
}

}  // namespace kw
