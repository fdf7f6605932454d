/*
 * Finds the disk cache folder of a Netscape/Mozilla profile for the cache action.
 * GetNetscapeCachepfad tries the sources in a fixed order and returns the first hit. The sources
 * are the cache keys in prefs.js, then folders inside the profile, then a mirror of the profile
 * path under Local AppData, then a SeaMonkey layout, and last the cache roots of the Linux builds'
 * profile sources. It logs each candidate, and returns "" when none is found. The profile string
 * it is given is changed to end in a backslash, which later steps rely on.
 */
#include "cleaners/mozilla/NetscapeCache.h"

#include <optional>
#include <string_view>

#include "cleaners/mozilla/NetscapeProfiles.h"
#include "config/SpecialFolders.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/ListText.h"

namespace kw {
namespace {

// A parent key names a folder that holds the cache; the others name the cache folder itself.
struct CacheKey {
    std::string_view name;
    bool isParent;  ///< the cache is the "Cache" folder inside the value
};

// The keys are tried in this array's order, not in the order they appear in prefs.js, so the first
// listed key that is present decides.
constexpr CacheKey kCacheKeys[] = {
    {"browser.cache.disk.parent_directory", true},
    {"browser.cache.directory", false},
    {"browser.newcache.directory", false},
    {"browser.cache.disk.directory", true},
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on after the inserted text, so replacements are never matched again; four
    // backslashes become two.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// The first of the keys that prefs.js holds, and the quoted text after it ("" when unquoted).
std::optional<std::string> CacheFromPrefs(Session& ctx, const std::string& profile) {
    const std::string prefs = profile + "prefs.js";
    if (!FileExists(ctx, prefs)) return std::nullopt;
    platform::WinError error = 0;
    const std::optional<std::string> text = ctx.services.files.ReadFile(prefs, error);
    if (!text) return std::nullopt;
    for (const CacheKey& key : kCacheKeys) {
        const std::size_t at = text->find(key.name);
        if (at == std::string::npos) continue;
        // Past the key's closing quote: the value is the next quoted text.
        const std::size_t open = text->find('"', at + key.name.size() + 1);
        const std::size_t close =
            open == std::string::npos ? std::string::npos : text->find('"', open + 1);
        // An empty or unclosed value ends the search with nothing; later keys are not tried.
        if (close == std::string::npos || close == open + 1) return std::nullopt;
        std::string value = text->substr(open + 1, close - open - 1);
        ReplaceAll(value, "\\\\", "\\");
        // A Linux build writes host paths.
        if (value.starts_with('/')) value = ctx.services.files.ToWindowsPath(value);
        // A parent key does not return its value directly; it returns the Cache or cache2 folder
        // inside it.
        if (!key.isParent) return value;
        const std::string cache = BuildPath(value, "Cache");
        const std::string cache2 = BuildPath(value, "cache2");
        // cache2 is chosen only when Cache is missing and cache2 exists; otherwise Cache is
        // returned even if it does not exist.
        return !PathExists(ctx, cache) && PathExists(ctx, cache2) ? cache2 : cache;
    }
    return std::nullopt;
}

/// The first of the folder's subfolders that exists, or "".
std::string FirstExisting(Session& ctx, const std::string& folder,
                          std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        const std::string path = BuildPath(folder, name);
        if (PathExists(ctx, path)) return path;
    }
    return "";
}

/// The Linux builds keep the cache of <root>\<profile> in <cache root>\<profile>.
std::string HostCache(Session& ctx, const std::string& profile) {
    for (const ProfileSource& source : NetscapeProfileSources()) {
        // Only sources with a separate cache product are considered.
        if (source.cacheProduct.empty()) continue;
        const std::string base = ProfileBaseFolder(ctx, source.base);
        const std::string cacheBase = ProfileBaseFolder(ctx, source.cacheBase);
        if (base.empty() || cacheBase.empty()) continue;
        const std::string root = BuildPath(base, source.product) + "\\";
        // The profile must lie below base\product\. The rest of its path, e.g. "abc.default\", is
        // carried over below cacheBase\cacheProduct.
        if (!StartsWithIgnoreCase(profile, root)) continue;
        const std::string folder =
            BuildPath(BuildPath(cacheBase, source.cacheProduct), profile.substr(root.size()));
        // cache2 is preferred over Cache here, the reverse of the order inside the profile.
        const std::string path = FirstExisting(ctx, folder, {"cache2", "Cache"});
        WriteErrorLogFile(ctx, "Info Netscape-Cache Linux: " + path);
        if (!path.empty()) return path;
    }
    return "";
}

}  // namespace

std::string GetNetscapeCachepfad(Session& ctx, std::string& profile) {
    // The trailing backslash is needed both for "prefs.js" to be appended directly and for the
    // SeaMonkey step, which drops the last character.
    if (profile.empty() || profile.back() != '\\') profile += '\\';

    // A prefs.js value is returned without checking that the folder exists.
    if (std::optional<std::string> value = CacheFromPrefs(ctx, profile)) {
        WriteErrorLogFile(ctx, "GetNetscapeCachepfad 3: " + *value);
        return *value;
    }
    if (std::string path = FirstExisting(ctx, profile, {"Cache"}); !path.empty()) {
        WriteErrorLogFile(ctx, "GetNetscapeCachepfad1: " + path);
        return path;
    }
    // NewCache is tried before cache2; both come only after a plain Cache folder is missing.
    if (std::string path = FirstExisting(ctx, profile, {"NewCache", "cache2"}); !path.empty()) {
        WriteErrorLogFile(ctx, "GetNetscapeCachepfad2: " + path);
        return path;
    }

    // Firefox 1.5 and later keep the cache below Local AppData, on the profile's own path.
    const std::string local = GetSpecialFolder(ctx, "LocalAppData");
    if (!local.empty()) {
        const std::string appData = GetSpecialFolder(ctx, "AppData");
        const std::string appDataRoot = BuildPath(appData, "");
        if (!appData.empty() && StartsWithIgnoreCase(profile, appDataRoot)) {
            const std::string folder = BuildPath(local, profile.substr(appDataRoot.size()));
            WriteErrorLogFile(ctx, "Info Netscape-Cache FF 1.5: " + folder + "Cache");
            if (std::string path = FirstExisting(ctx, folder, {"Cache", "cache2"}); !path.empty())
                return path;
        }
        // SeaMonkey: Local AppData\Mozilla\Profiles\<profile name>\Cache.
        const std::string_view trimmed(profile.data(), profile.size() - 1);
        const std::size_t last = trimmed.rfind('\\');
        // With no backslash before the last one, the name starts at the beginning of the path.
        if (last != std::string_view::npos && last > 0) {
            const std::size_t before = trimmed.rfind('\\', last - 1);
            const std::string_view name =
                trimmed.substr(before == std::string_view::npos ? 0 : before + 1,
                               last - (before == std::string_view::npos ? 0 : before + 1));
            const std::string path =
                BuildPath(local, "Mozilla\\Profiles\\" + std::string(name) + "\\Cache");
            WriteErrorLogFile(ctx, "Info Netscape-Cache SM: " + path);
            if (PathExists(ctx, path)) return path;
        }
    }
    // When every step before has failed, the Linux cache roots are the last place looked; this may
    // also return "".
    return HostCache(ctx, profile);
}

}  // namespace kw
