#pragma once
// The URL cache of a Wine prefix, read from and changed in its index.dat files where Wine's
// wininet keeps them: `<Cookies>\index.dat` ("Cookie:" entries), `<History>\History.IE5\index.dat`
// ("Visited:") and `<Cache>\Content.IE5\index.dat` (pages), the folders being the prefix's shell
// folders as the whole program looks them up (`LookUpShellFolder`). Internet Explorer's daily
// history containers (`History.IE5\MSHist*\index.dat`) belong to the history too.
//
// Decisions: an index is changed only while no wineserver runs for the prefix (Wine maps the
// files shared between its processes and would not see the change); it is changed in place, as
// Wine does, so that a freed record can be overwritten where it lies, and flushed in two steps
// (records and slots, then counters and bitmap). An entry is deleted like Wine deletes it, lock
// bits of dead processes ignored; its file goes too when it is still the file the entry wrote (its
// FAT write time matches), and an entry whose file cannot be deleted stays. A symbolic link in
// place of an index.dat is not followed. An entry whose file would lie outside its cache folder
// is neither listed nor deleted, and an index whose records overlap is not changed at all.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/InternetComponents.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"
#include "platform/posix/IndexDat.h"

namespace kw::platform {

class WineUrlCache : public UrlCache {
  public:
    /// `serverTmpBases`: the folders below which Wine puts its server directories.
    WineUrlCache(FileSystem& files, SystemFacts& system, Registry& registry,
                 std::string prefixHostPath, std::vector<std::string> serverTmpBases);

    std::vector<UrlCacheEntry> Entries() override;
    [[nodiscard]] WinError DeleteEntries(const std::vector<std::string>& sourceUrlNames) override;
    std::string LastErrorText() const override { return lastError_; }

    /// The URL history: the records of the main history container, and their removal from it
    /// and from the daily containers.
    std::uint64_t CountHistory();
    [[nodiscard]] WinError ClearHistory();

  private:
    struct Container {
        std::string prefix;  ///< the start of the source names it holds
        std::string folder;  ///< Windows path with a trailing backslash
    };
    std::vector<Container> Containers();
    std::vector<Container> HistoryContainers();
    std::optional<IndexDat> Read(const Container& container);
    /// The Windows path of an entry's file; "" when it has none or names no known subfolder.
    static std::string LocalFile(const Container& container, const IndexDat& index,
                                 const IndexDatEntry& entry);
    /// Removes the entries `take` picks from one container and their files.
    [[nodiscard]] WinError Remove(const Container& container,
                                  const std::function<bool(const IndexDatEntry&)>& take);
    [[nodiscard]] WinError DeleteEntryFile(const Container& container, const IndexDat& index,
                                           const IndexDatEntry& entry);
    /// Says why an entry is kept out of the walk and its deletion (its file would lie outside
    /// its folder); kErrorInvalidName.
    WinError TellRefused(const Container& container, const IndexDat::RefusedEntry& refused);
    /// kErrorSharingViolation (and the reason) while a wineserver runs for the prefix.
    [[nodiscard]] WinError RefuseWhileWineRuns(const std::string& path);
    WinError Fail(WinError code, std::string text);

    FileSystem& files_;
    SystemFacts& system_;
    Registry& registry_;
    std::string prefix_;
    std::vector<std::string> serverTmpBases_;
    std::string lastError_;
};

}  // namespace kw::platform
