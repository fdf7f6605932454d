#pragma once
// The six actions of the Netscape/Mozilla cleaner on one profile, and what they share.

#include <string>

#include "cleaners/CookieKeepList.h"
#include "cleaners/mozilla/MozillaCleaner.h"
#include "cleaners/mozilla/ProfileDatabases.h"

namespace kw {

struct Session;

/// One profile of the run, as every action sees it.
struct NetscapeProfileRun {
    std::string folder;  ///< with its trailing "\"
    int index = 0;       ///< from 0, in the chosen list
    const NetscapeFlags& flags;
    const CookieKeepRules& keep;
    ProfileDatabases& databases;

    std::string File(std::string_view name) const { return folder + std::string(name); }
};

double Clear_NNCookies(Session& ctx, NetscapeProfileRun& run);
double Clear_NNCache(Session& ctx, NetscapeProfileRun& run);
double Clear_NNVerlauf(Session& ctx, NetscapeProfileRun& run);
double Clear_NNURLs(Session& ctx, NetscapeProfileRun& run);
double Clear_NNDownload(Session& ctx, NetscapeProfileRun& run);
double Clear_NNAutoComplete(Session& ctx, NetscapeProfileRun& run);

/// The SQLite procedures; each is called only when its database file exists and returns the
/// number of entries it removed (in a preview: would remove). Those of places.sqlite run the
/// statements of its generation (Firefox 3, or Firefox 4 and later).
double Clear_Cookies_FF3(Session& ctx, NetscapeProfileRun& run);
double Clear_Chronik_FF3(Session& ctx, NetscapeProfileRun& run);
double Clear_URLs_FF3(Session& ctx, NetscapeProfileRun& run);
double Clear_URLs_SM2(Session& ctx, NetscapeProfileRun& run);
double Clear_Downloads_FF3(Session& ctx, NetscapeProfileRun& run);
/// The download list that Firefox 26 and later keep in places.sqlite; 0 for a Firefox 3 one.
double Clear_Downloads_Places(Session& ctx, NetscapeProfileRun& run);
double Clear_AutoComplete_FF3(Session& ctx, NetscapeProfileRun& run);

/// The text-file procedures; a missing file counts 0. In a preview they only count.
double GetCookieAnzahlNN(Session& ctx, NetscapeProfileRun& run, const std::string& path);
double Delete_prefs_js(Session& ctx, const std::string& profile);
double Delete_urls_prefs_js(Session& ctx, const std::string& path);
double Delete_localstore_rdf(Session& ctx, const std::string& profile);
double CountRdfDownloads(Session& ctx, const std::string& path);

}  // namespace kw
