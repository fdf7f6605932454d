/*
 * Supplies the Netscape/Mozilla profile window and cookie keep-list window with their data
 * sources. These are descriptors that point at the profile lookup functions and at a collector
 * that reads each chosen profile's cookies.txt and cookies.sqlite. Each descriptor is a
 * function-local static, built once on first call and then returned by reference.
 */
#include "cleaners/mozilla/NetscapeProfileWindow.h"

#include "cleaners/CookieKeepList.h"
#include "cleaners/SQLite3.h"
#include "cleaners/mozilla/MozillaTextFiles.h"
#include "cleaners/mozilla/NetscapeProfiles.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

// Reads both cookie stores of one profile into the list through AddUnlessHeld, cookies.txt first;
// a missing file of either kind is skipped without a log line.
void AddProfileCookies(Session& ctx, CheckList& list, const std::string& profile) {
    platform::WinError error = 0;
    const std::string txt = BuildPath(profile, "cookies.txt");
    if (FileExists(ctx, txt)) {
        if (const std::optional<std::string> text = ctx.services.files.ReadFile(txt, error)) {
            for (std::size_t start = 0; start < text->size();) {
                std::size_t end = text->find('\n', start);
                // Only newline-ended lines are parsed, so a last line without a trailing newline
                // is not read.
                if (end == std::string::npos) break;
                const std::optional<CookieLine> cookie =
                    ParseCookieLine(std::string_view(*text).substr(start, end - start));
                // Lines that ParseCookieLine rejects add nothing.
                if (cookie) list.AddUnlessHeld(CookieKey(cookie->host, cookie->name), false);
                start = end + 1;
            }
        }
    }
    const std::string sqlite = BuildPath(profile, "cookies.sqlite");
    if (!FileExists(ctx, sqlite)) return;
    const auto db = SqliteDatabase::Open(ctx.services.files.ToHostPath(sqlite),
                                         SqliteDatabase::Access::ReadOnly);
    SqlTable rows;
    SQLite3Query(*db, "select host || ' - ' || name from moz_cookies", rows);
    // A failed open or query only writes an error-log line; whatever rows came back are still
    // added below.
    if (db->Failed())
        WriteErrorLogFile(ctx, "Fehler bei GetCookieList_NN: " + sqlite + " (" + db->Why() + ")");
    for (const SqlRow& row : rows)
        if (!row.empty() && row[0].type == SqlValue::Type::Text)
            list.AddUnlessHeld(row[0].text, false);
}

void AddNetscapeCookies(Session& ctx, CheckList& list) {
    for (const std::string& profile : ChosenNetscapeProfiles(ctx))
        AddProfileCookies(ctx, list, profile);
}

// Used as canOpen, so the cookie window needs at least one chosen profile.
bool AnyProfileChosen(Session& ctx) { return !ChosenNetscapeProfiles(ctx).empty(); }

}  // namespace

const ProfileListSource& NetscapeProfileList() {
    static const ProfileListSource source{.titleMessage = msg::kProfileWindowTitle,
                                          .chosen = &ChosenNetscapeProfiles,
                                          .addFound = &AddNetscapeProfiles,
                                          .store = &StoreChosenNetscapeProfiles,
                                          .exists = &PathExists};
    return source;
}

const CookieListSource& NetscapeCookieList() {
    static const CookieListSource source{.setting = kKeepListNN,
                                         .sizeKey = "NN_Window",
                                         .domainEntries = true,
                                         .starControl = "cookies_NN_auslassen",
                                         .canOpen = &AnyProfileChosen,
                                         .addFound = &AddNetscapeCookies};
    return source;
}

}  // namespace kw
