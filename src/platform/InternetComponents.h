#pragma once
// The components of Internet Explorer that the cleaners use: the WinINet URL cache, the URL
// history object, the disk-cleanup handlers and Protected Storage. A platform provides what it
// has; a component it lacks fails to be created, as a component missing on Windows does.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinError.h"

namespace kw::platform {

/// CacheEntryType bits of a URL cache entry.
inline constexpr std::uint32_t kCookieCacheEntry = 0x00100000;
inline constexpr std::uint32_t kUrlHistoryCacheEntry = 0x00200000;

/// REGDB_E_CLASSNOTREG: what creating a component that is not installed fails with.
inline constexpr WinError kClassNotRegistered = 0x80040154;

/// One entry of the URL cache, as FindFirstUrlCacheEntry/FindNextUrlCacheEntry give it.
struct UrlCacheEntry {
    std::string sourceUrlName;  ///< "Cookie:user@host/path", "Visited: user@http://...", a URL
    std::string localFileName;  ///< Windows path of its file; "" when it has none
    std::uint32_t type = 0;     ///< CacheEntryType
    bool operator==(const UrlCacheEntry&) const = default;
};

/// The user's URL cache: the containers of cookies, of the history and of cached pages.
class UrlCache {
  public:
    virtual ~UrlCache() = default;
    /// Every entry of every container, in the order of the find functions (cookies, history,
    /// cached pages). A container that cannot be read adds nothing; `LastErrorText` says why.
    virtual std::vector<UrlCacheEntry> Entries() = 0;
    /// `DeleteUrlCacheEntry` of each name: removes the entries and their files. A name without
    /// entry is skipped. The first failure (and `LastErrorText`) when an entry or a container
    /// could not be changed; the others are changed all the same.
    [[nodiscard]] virtual WinError DeleteEntries(
        const std::vector<std::string>& sourceUrlNames) = 0;
    /// Why the last failing call failed, in words for the error log.
    virtual std::string LastErrorText() const = 0;
};

/// The URL history object (`IUrlHistoryStg2`).
class UrlHistory {
  public:
    virtual ~UrlHistory() = default;
    /// The number of records its enumerator (`EnumUrls`, `Next`) gives.
    virtual std::uint64_t Count() = 0;
    /// `ClearHistory`.
    [[nodiscard]] virtual WinError Clear() = 0;
    /// Why the last failing call failed, in words for the error log.
    virtual std::string LastErrorText() const = 0;
};

/// A disk-cleanup handler (`IEmptyVolumeCache`); its progress callbacks do nothing.
class VolumeCacheHandler {
  public:
    virtual ~VolumeCacheHandler() = default;
    /// `Initialize` with the handler's registry key (under HKEY_LOCAL_MACHINE) and the volume.
    [[nodiscard]] virtual WinError Initialize(std::string_view machineKey,
                                              std::string_view volume) = 0;
    [[nodiscard]] virtual WinError GetSpaceUsed(std::uint64_t& space) = 0;
    [[nodiscard]] virtual WinError Purge(std::uint64_t spaceToFree) = 0;
    [[nodiscard]] virtual WinError Deactivate() = 0;
};

/// One item of Protected Storage.
struct ProtectedItem {
    std::string type, subtype, name;
};

/// Protected Storage (`IPStore`) of the current user.
class ProtectedStorage {
  public:
    virtual ~ProtectedStorage() = default;
    /// The items of every type whose subtype is `subtype` (a GUID without braces), each read once.
    virtual std::vector<ProtectedItem> ReadItems(std::string_view subtype) = 0;
    [[nodiscard]] virtual WinError DeleteItem(const ProtectedItem& item) = 0;
};

class InternetComponents {
  public:
    virtual ~InternetComponents() = default;
    virtual UrlCache& urlCache() = 0;
    /// Each creation gives nullptr and sets `error` when the component is not there.
    virtual std::unique_ptr<UrlHistory> CreateUrlHistory(WinError& error) = 0;
    /// `clsid` as text with braces, e.g. "{9B0EFD60-F7B0-11D0-BAEF-00C04FC308C9}".
    virtual std::unique_ptr<VolumeCacheHandler> CreateVolumeCleaner(std::string_view clsid,
                                                                    WinError& error) = 0;
    virtual std::unique_ptr<ProtectedStorage> CreateProtectedStorage(WinError& error) = 0;
};

}  // namespace kw::platform
