/*
 * Holds every caption, help line and log line of the Chromium-family cleaner, each with its German
 * and English text. Find looks an entry up by its Text id. Say picks the language from the
 * session, while LogLine always uses German, and both fill the placeholders through ExpandMessage.
 * Error-log entries have an empty English text, so EnglishText falls back to German for them.
 */
#include "cleaners/chromium/ChromiumTexts.h"

#include "session/Session.h"

namespace kw::chromium {
namespace {

struct Entry {
    Text id;
    std::string_view german;
    std::string_view english;
};

// Find searches by id, so the order of the entries does not matter. An empty English text marks an
// error-log line.
constexpr Entry kTexts[] = {
    {Text::Category, "Chromium-Browser", "Chromium browsers"},
    {Text::BoxCookies, "Cookies", "Cookies"},
    {Text::BoxCache, "Cache", "Cache"},
    {Text::BoxHistory, "Verlauf", "History"},
    {Text::BoxTyped, "Eingegebene Adressen", "Typed addresses"},
    {Text::BoxDownloads, "Download-Liste", "Download list"},
    {Text::BoxForms, "Formulareingaben", "Form entries"},
    {Text::BoxSessions, "Sitzungen", "Sessions"},
    {Text::HelpCookies,
     "/CRCO  Cookies der Chromium-Browser (Chrome, Chromium, Edge, Brave, Vivaldi, Opera) außer "
     "den gemerkten",
     "/CRCO  Cookies of the Chromium browsers (Chrome, Chromium, Edge, Brave, Vivaldi, Opera) "
     "except the kept ones"},
    {Text::HelpCache, "/CRCA  Cache der Chromium-Browser", "/CRCA  Cache of the Chromium browsers"},
    {Text::HelpHistory, "/CRV   Verlauf der Chromium-Browser (Lesezeichen bleiben)",
     "/CRV   History of the Chromium browsers (bookmarks stay)"},
    {Text::HelpTyped, "/CRU   Eingegebene Adressen der Chromium-Browser",
     "/CRU   Typed addresses of the Chromium browsers"},
    {Text::HelpDownloads, "/CRD   Download-Liste der Chromium-Browser (die Dateien bleiben)",
     "/CRD   Download list of the Chromium browsers (the files stay)"},
    {Text::HelpForms, "/CRAC  Formulareingaben der Chromium-Browser (Adressen und Karten bleiben)",
     "/CRAC  Form entries of the Chromium browsers (addresses and cards stay)"},
    {Text::HelpSessions, "/CRS   Sitzungen und Tabs der Chromium-Browser",
     "/CRS   Sessions and tabs of the Chromium browsers"},
    {Text::ProfileHeader,
     "=== $Browser$: Profil $Profile$ ===", "=== $Browser$: profile $Profile$ ==="},
    {Text::ProfileInUse,
     "$Browser$ läuft: Profil $Profile$ wird gerade benutzt und bleibt unverändert",
     "$Browser$ is running: profile $Profile$ is in use and stays unchanged"},
    {Text::ProfileMissing, "Das Profil $Profile$ existiert nicht",
     "The profile $Profile$ does not exist"},
    {Text::NoProfileFound, "Kein Profil eines Chromium-Browsers gefunden",
     "No profile of a Chromium browser found"},
    {Text::BadInput, "$Path$ nicht geändert: $Why$", "$Path$ not changed: $Why$"},
    {Text::WhyFolder, "ein Ordner statt einer Datei", "a folder instead of a file"},
    {Text::WhyFile, "eine Datei statt eines Ordners", "a file instead of a folder"},
    {Text::WhyLink, "eine Verknüpfung aus dem Profil heraus", "a link out of the profile"},
    {Text::WhyEmpty, "leere Datei", "empty file"},
    {Text::WhyNotDatabase, "keine Datenbank", "not a database"},
    {Text::WhyUnknownSchema, "unbekannter Aufbau der Datenbank", "unknown database layout"},
    {Text::WhyLocked, "die Datenbank ist gesperrt", "the database is locked"},
    {Text::LogProfileInUse,
     "Fehler bei Clear_Chromium: $Browser$-Profil $Profile$ wird gerade benutzt ($Holder$), "
     "nichts geändert",
     ""},
    {Text::LogDatabaseLocked,
     "Fehler bei Clear_Chromium: $Browser$-Profil $Profile$ wird gerade benutzt ($Path$ ist "
     "gesperrt), nichts geändert",
     ""},
    {Text::LogBadInput, "Fehler bei Clear_Chromium: $Path$ ($Why$), nichts geändert", ""},
    {Text::LogFailure, "Fehler bei Clear_Chromium: $Path$ ($Why$), nichts geändert", ""},
    {Text::LogFinishFailure, "Fehler bei Clear_Chromium: $Path$ ($Why$)", ""},
    {Text::LogLocalStateDamaged,
     "Fehler (Chromium): $Path$ ist beschädigt, die Profile werden im Ordner gesucht", ""},
    {Text::LogBookmarksUnread,
     "Fehler (Chromium): $Path$ nicht lesbar, alle Favicons bleiben erhalten", ""},
    {Text::LogProfileAdded, "Info (Chromium): $Browser$-Profil $Path$ gefunden", ""},
};

// A linear scan over the table. An id that has no entry gets the first entry, the category
// caption, instead of an error.
const Entry& Find(Text text) {
    for (const Entry& entry : kTexts)
        if (entry.id == text) return entry;
    return kTexts[0];
}

}  // namespace

std::string_view GermanText(Text text) { return Find(text).german; }

std::string_view EnglishText(Text text) {
    const Entry& entry = Find(text);
    // An empty English text falls back to German; LogProfileInUse, for example, returns its German
    // line.
    return entry.english.empty() ? entry.german : entry.english;
}

std::string Say(Session& ctx, Text text, std::initializer_list<MessageValue> values) {
    // The built-in language shows German; every other language shows English.
    return ExpandMessage(ctx.language.IsBuiltIn() ? GermanText(text) : EnglishText(text), values);
}

std::string LogLine(Text text, std::initializer_list<MessageValue> values) {
    // The session is not consulted: error-log lines stay German whatever the language.
    return ExpandMessage(GermanText(text), values);
}

}  // namespace kw::chromium
