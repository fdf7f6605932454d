/*
 * Finds the profile folders of the Netscape/Mozilla family. A fixed table names where nsreg.dat,
 * registry.dat or profiles.ini files lie, and ProfilesOfSource sends each entry to the matching
 * reader. ForEachSource walks the table in order, skipping a profiles.ini folder already reached
 * through another base. Adding, counting and selecting all run that walk and differ only in what
 * they keep from each source's list. The chosen profiles are a stored list under
 * kChosenNetscapeProfiles.
 */
#include "cleaners/mozilla/NetscapeProfiles.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "cleaners/mozilla/ProfileIni.h"
#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "config/StoredList.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/ListText.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

using Kind = ProfileSource::Kind;
using Base = ProfileSource::Base;

// The read error is dropped; callers only see whether text came back.
std::optional<std::string> ReadWholeFile(Session& ctx, std::string_view path) {
    platform::WinError error = 0;
    return ctx.services.files.ReadFile(path, error);
}

void LogProfileLookup(Session& ctx, std::string_view prefix, const std::string& where,
                      std::string_view suffix) {
    WriteErrorLogFile(ctx, std::string(prefix) + where + std::string(suffix));
}

}  // namespace

const std::vector<ProfileSource>& NetscapeProfileSources() {
    // The order matters beyond listing: with ForEachSource's duplicate check, the first entry
    // reaching a profiles.ini folder wins, so the AppData entries take precedence over the host
    // ones.
    static const std::vector<ProfileSource> sources = {
        {Kind::Nsreg, Base::WindowsFolder, "", true, false},
        {Kind::RegistryDat, Base::AppData, "Mozilla", true, false},
        {Kind::RegistryDat, Base::AppData, "Beonex", true, false},
        {Kind::RegistryDat, Base::AppData, "Phoenix", true, false},
        {Kind::RegistryDat, Base::AppData, "FireFox", true, true},
        {Kind::ProfilesIni, Base::AppData, "Mozilla\\FireFox", true, true},
        {Kind::ProfilesIni, Base::AppData, "Mozilla\\SeaMonkey", false, false},
        {Kind::ProfilesIni, Base::AppData, "Thunderbird", false, false},
        // The Linux builds of the same browsers.
        {Kind::ProfilesIni, Base::HostHome, ".mozilla\\firefox", true, true, Base::HostCache,
         "mozilla\\firefox"},
        {Kind::ProfilesIni, Base::HostConfig, "mozilla\\firefox", true, true, Base::HostCache,
         "mozilla\\firefox"},
        {Kind::ProfilesIni, Base::HostHome, "snap\\firefox\\common\\.mozilla\\firefox", true, true,
         Base::HostHome, "snap\\firefox\\common\\.cache\\mozilla\\firefox"},
        {Kind::ProfilesIni, Base::HostHome, ".var\\app\\org.mozilla.firefox\\.mozilla\\firefox",
         true, true, Base::HostHome, ".var\\app\\org.mozilla.firefox\\cache\\mozilla\\firefox"},
        {Kind::ProfilesIni, Base::HostHome, ".mozilla\\seamonkey", false, false, Base::HostCache,
         "mozilla\\seamonkey"},
        {Kind::ProfilesIni, Base::HostHome, ".thunderbird", false, false, Base::HostCache,
         "thunderbird"},
    };
    return sources;
}

std::string ProfileBaseFolder(Session& ctx, ProfileSource::Base base) {
    switch (base) {
        case Base::WindowsFolder:
            return GetWindowsDir(ctx);
        case Base::AppData:
            return GetSpecialFolder(ctx, "AppData");
        case Base::HostHome:
            return GetHostFolder(ctx, "HOME", "");
        case Base::HostConfig:
            return GetHostFolder(ctx, "XDG_CONFIG_HOME", ".config");
        case Base::HostCache:
            return GetHostFolder(ctx, "XDG_CACHE_HOME", ".cache");
    }
    // Reached only for a value outside the enumerators; it yields the empty "unknown" folder.
    return "";
}

bool PathExists(Session& ctx, std::string_view path) {
    return ctx.services.files.Stat(path).has_value();
}

// Every early return (no Windows folder, no nsreg.dat, unreadable file) gives an empty list
// without a log line, unlike the other readers.
std::vector<std::string> GetProfilesNetscape4(Session& ctx) {
    std::vector<std::string> profiles;
    const std::string windows = GetWindowsDir(ctx);
    if (windows.empty()) return profiles;
    const std::string file = BuildPath(windows, "nsreg.dat");
    if (!FileExists(ctx, file)) return profiles;
    const std::optional<std::string> text = ReadWholeFile(ctx, file);
    if (!text) return profiles;
    // The key includes its NUL, so "ProfileLocation" only matches as a whole NUL-ended string, and
    // the path begins right after it.
    static constexpr std::string_view kKey("ProfileLocation\0", 16);
    // Each path runs to the next NUL or the end of the file, and the search resumes there.
    // Example: "ProfileLocation\0C:\P1\0ProfileLocation\0D:\P2\0" gives C:\P1, then D:\P2.
    for (std::size_t from = text->find(kKey); from != std::string::npos;
         from = text->find(kKey, from)) {
        const std::size_t start = from + kKey.size();
        std::size_t end = text->find('\0', start);
        if (end == std::string::npos) end = text->size();
        profiles.push_back(TextFromBytes(std::string_view(*text).substr(start, end - start)));
        from = end;
    }
    return profiles;
}

std::vector<std::string> GetProfilesNetscape(Session& ctx, std::string_view product) {
    std::vector<std::string> profiles;
    const std::string base = GetSpecialFolder(ctx, "AppData");
    if (base.empty()) return profiles;
    const std::string folder = BuildPath(base, product);
    const std::string file = folder + "\\registry.dat";
    // A missing file is logged as an error. A found file is logged as info before the read, so an
    // unreadable one still logs "gefunden".
    if (!FileExists(ctx, file)) {
        LogProfileLookup(ctx, "Fehler (Netscape): Registry.dat in ", folder, " nicht gefunden");
        return profiles;
    }
    LogProfileLookup(ctx, "Info (Netscape): Registry.dat in ", folder, " gefunden");
    const std::optional<std::string> text = ReadWholeFile(ctx, file);
    if (!text) return profiles;
    // The folders end in ".slt" and are read from the end of the file towards its start.
    static constexpr std::string_view kEnd(".slt\0", 5);
    std::string_view rest(*text);
    // Example: with "x\0A.slt\0y\0B.slt\0", the match is at 11 and the NUL before it at 9, so
    // "B.slt" (start 10, length 11+4-10) is taken and rest shrinks to "x\0A.slt\0y\0". The next
    // match, at 3, gives "A.slt", so the result is B.slt, A.slt.
    for (std::size_t end = rest.rfind(kEnd); end != std::string_view::npos;
         end = rest.rfind(kEnd)) {
        // A match at offset 0 has nothing before it; without this guard, end - 1 would wrap
        // around.
        const std::size_t nul = end == 0 ? std::string_view::npos : rest.rfind('\0', end - 1);
        const std::size_t start = nul == std::string_view::npos ? 0 : nul + 1;
        profiles.push_back(TextFromBytes(rest.substr(start, end + 4 - start)));
        // Keeping the NUL before the current entry matters for adjacent entries, where that NUL is
        // the previous entry's terminator and kEnd must end in one.
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(0, nul + 1);
    }
    return profiles;
}

std::vector<std::string> GetProfilesFireFox(Session& ctx, std::string_view base,
                                            std::string_view product) {
    std::vector<std::string> profiles;
    if (base.empty()) return profiles;
    const std::string folder = BuildPath(base, product);
    const std::string ini = folder + "\\profiles.ini";
    if (!FileExists(ctx, ini)) {
        LogProfileLookup(ctx, "Fehler (FireFox): profile.ini in ", folder, " nicht gefunden");
        return profiles;
    }
    LogProfileLookup(ctx, "Info (FireFox): profiles.ini in ", folder, " gefunden");
    const std::optional<std::string> text = ReadWholeFile(ctx, ini);
    if (!text) return profiles;
    const ProfileIni file(*text);
    for (const std::string& section : file.SectionNames()) {
        // Only sections named like "Profile0" are read; any other section is skipped.
        if (!section.starts_with("Profile")) continue;
        std::string path = TextFromBytes(file.Value(section, "Path"));
        // Only the exact value 1 counts; a missing or other value gives 0 and the path is taken as
        // absolute.
        const bool relative = std::atol(file.Value(section, "IsRelative").c_str()) == 1;
        if (!relative && path.starts_with('/')) {
            // A Linux build writes its absolute paths as host paths.
            profiles.push_back(ctx.services.files.ToWindowsPath(path));
            continue;
        }
        // Relative paths are joined to the profiles.ini folder. Example: folder C:\A with Path
        // "Profiles/x.default" and IsRelative=1 gives C:\A\Profiles\x.default.
        for (char& c : path)
            if (c == '/') c = '\\';
        profiles.push_back(relative ? BuildPath(folder, path) : path);
    }
    return profiles;
}

std::vector<std::string> ProfilesOfSource(Session& ctx, const ProfileSource& source) {
    switch (source.kind) {
        case Kind::Nsreg:
            return GetProfilesNetscape4(ctx);
        case Kind::RegistryDat:
            return GetProfilesNetscape(ctx, source.product);
        case Kind::ProfilesIni:
            return GetProfilesFireFox(ctx, ProfileBaseFolder(ctx, source.base), source.product);
    }
    return {};
}

namespace {

/// Visits the sources in order, leaving out a profiles.ini already read through another base
/// (on the host's own prefix AppData is the XDG config folder).
template <typename Visit>
void ForEachSource(Session& ctx, Visit visit) {
    // Folders are compared upper-cased, so the same folder reached through two bases in different
    // letter case is read once. Sources of other kinds are never checked, and a source with an
    // empty base is never visited.
    std::vector<std::string> iniFolders;
    for (const ProfileSource& source : NetscapeProfileSources()) {
        if (source.kind == Kind::ProfilesIni) {
            const std::string base = ProfileBaseFolder(ctx, source.base);
            if (base.empty()) continue;
            const std::string folder = UpperCase(BuildPath(base, source.product));
            if (std::find(iniFolders.begin(), iniFolders.end(), folder) != iniFolders.end())
                continue;
            iniFolders.push_back(folder);
        }
        visit(source, ProfilesOfSource(ctx, source));
    }
}

}  // namespace

void AddNetscapeProfiles(Session& ctx, std::vector<std::string>& list) {
    ForEachSource(ctx, [&](const ProfileSource& source, const std::vector<std::string>& found) {
        for (const std::string& path : found) {
            // A path the list already holds is skipped before the existence check and writes no
            // log line. Paths from nsreg.dat are added or dropped without a log line.
            if (ListHolds(list, path)) continue;
            const bool exists = PathExists(ctx, path);
            if (exists) list.push_back(path);
            if (source.kind == Kind::Nsreg) continue;
            WriteErrorLogFile(ctx, exists ? "Info (Netscape): Profile " + path + " hinzugefügt"
                                          : "Fehler (Netscape): Profile " + path +
                                                " existiert nicht tatsächlich");
        }
    });
}

int CountNetscapeProfiles(Session& ctx) {
    int count = 0;
    ForEachSource(ctx, [&](const ProfileSource& source, const std::vector<std::string>& found) {
        // Unlike AddNetscapeProfiles, there is no duplicate check here, so a folder named twice by
        // counted sources is counted each time.
        if (!source.counted) return;
        for (const std::string& path : found)
            if (PathExists(ctx, path)) ++count;
    });
    return count;
}

void SelectAllFireFoxProfiles(Session& ctx) {
    std::vector<std::string> profiles;
    ForEachSource(ctx, [&](const ProfileSource& source, const std::vector<std::string>& found) {
        // Paths are taken whether or not they exist, and duplicates are kept.
        if (source.firefox) profiles.insert(profiles.end(), found.begin(), found.end());
    });
    StoreChosenNetscapeProfiles(ctx, profiles);
}

std::vector<std::string> ChosenNetscapeProfiles(Session& ctx) {
    return ReadStoredList(ctx, kChosenNetscapeProfiles);
}

void StoreChosenNetscapeProfiles(Session& ctx, const std::vector<std::string>& profiles) {
    StoreList(ctx, kChosenNetscapeProfiles, profiles);
}

}  // namespace kw
