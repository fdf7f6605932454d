/*
 * Fills the cookie keep-list window with the cookies of the profiles a run would clean. Each
 * profile's cookie files under both known paths are read from a private copy, and each cookie is
 * listed as host and name with the leading dot dropped. A cookie is added unchecked unless the
 * list already holds it, either as found or in its dotted form.
 */
#include "cleaners/chromium/ChromiumCookieList.h"

#include <algorithm>

#include "cleaners/SQLite3.h"
#include "cleaners/chromium/ChromiumActions.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

// For example, host_key ".example.org" with name "sid" gives "example.org - sid". DISTINCT merges
// a cookie that is stored for several paths, and ORDER BY 1 sorts by the built text.
constexpr std::string_view kCookieNames =
    "SELECT DISTINCT (CASE WHEN substr(host_key, 1, 1) = '.' THEN substr(host_key, 2) "
    "ELSE host_key END) || ' - ' || name FROM cookies ORDER BY 1;";

/// A stored entry may carry the leading "." of the host key.
bool HeldWithDot(const CheckList& list, const std::string& cookie) {
    const std::string dotted = "." + cookie;
    return std::any_of(list.Items().begin(), list.Items().end(), [&](const CheckList::Item& item) {
        return EqualsIgnoreCase(item.text, dotted);
    });
}

void AddCookiesOf(Session& ctx, CheckList& list, const std::string& path) {
    // A private copy: the list reads while the browser may run, and leaves no journal behind.
    const auto db = SqliteDatabase::OpenCopy(ctx.services.files.ToHostPath(path));
    const std::vector<std::string> cookies = SQLite3Texts(*db, kCookieNames);
    // A failed read is only logged. Whatever rows the call returned are still added below.
    if (db->Failed())
        WriteErrorLogFile(ctx, "Fehler bei GetCookieList_CR: " + path + " (" + db->Why() + ")");
    for (const std::string& cookie : cookies)
        if (!HeldWithDot(list, cookie)) list.AddUnlessHeld(cookie, false);
}

void AddChromiumCookies(Session& ctx, CheckList& list) {
    for (const chromium::ChromiumProfile& profile : chromium::ProfilesToClean(ctx))
        for (std::string_view name : chromium::kCookieFiles) {
            const std::string path = BuildPath(profile.folder, name);
            // A profile holding both files has both read. Folders, links, special entries and
            // empty files are passed over without a note.
            if (FileExists(ctx, path) && !chromium::UnfitDatabaseFile(ctx, path))
                AddCookiesOf(ctx, list, path);
        }
}

}  // namespace

const CookieListSource& ChromiumCookieList() {
    static const CookieListSource source{.setting = chromium::kKeepListChromium,
                                         .sizeKey = "CR_Window",
                                         .domainEntries = true,
                                         .starControl = "cookies_CR_auslassen",
                                         .addFound = &AddChromiumCookies};
    return source;
}

}  // namespace kw
