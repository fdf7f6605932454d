#pragma once
// The Internet Explorer cleaner: the six actions of the category, ie(1) to ie(6), in the order of
// a run: cookies, cache, history, typed addresses, AutoComplete, index.dat at the next start.
// Each reports itself (announce line, result line, preview group and count).

#include "cleaners/Cleaner.h"
#include "cleaners/ie/IEBoxes.h"

namespace kw {

class InternetExplorerCleaner : public Cleaner {
  public:
    const BoxArrayDeclaration& Boxes() const override { return kIEBoxes; }
    /// ie(6) needs the right to register files for deletion at the next start.
    void DecideAvailability(Session& session, std::span<ActionBox> boxes) override;
    void Run(Session& session, const Selection& selection) override;
    /// The keep list of the URL cache's cookies.
    const CookieListSource* CookieList() const override;
};

/// ie(1): the cookie files and the cookie entries of the URL cache, but not the kept ones.
void Clear_IECookies(Session& ctx);
/// ie(2): the cache folder; the disk-cleanup handlers where the platform has them.
void Clear_IECache(Session& ctx);
/// ie(3): the history folder, the URL history, the recovery files and the download history.
void Clear_IEVerlauf(Session& ctx);
/// ie(4): the typed addresses.
void Clear_IEURLs(Session& ctx);
/// ie(5): the form and password entries (IntelliForms, Protected Storage).
void Clear_IEAutoComplete(Session& ctx);
/// ie(6): schedules the index.dat files of the actions `selection` holds for deletion at the next
/// start of the prefix, the cookies' only while no cookie is kept. A run takes ie(6) while its
/// option "index.dat bei Windowsstart leeren" is on, and for "Alles löschen".
void Clear_IndexDat(Session& ctx, const Selection& selection);

/// `HasAdminRights`: whether the next-start registration can be written; on this host whether
/// this user may change the prefix's HKEY_LOCAL_MACHINE hive (always on "Win9x").
bool HasAdminRights(Session& ctx);

}  // namespace kw
