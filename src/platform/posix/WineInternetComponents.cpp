/*
 * Builds the Wine side of the internet components around one WineUrlCache made from the prefix's
 * paths. The URL cache is handed out by reference, and each URL history object is a thin view that
 * forwards to that same cache. The volume cleaner and Protected Storage are never made: both
 * requests report kClassNotRegistered and return nullptr.
 */
#include "platform/posix/WineInternetComponents.h"

namespace kw::platform {
namespace {

// Holds a reference to the cache owned by WineInternetComponents, so it must not outlive the
// object that created it.
class WineUrlHistory : public UrlHistory {
  public:
    explicit WineUrlHistory(WineUrlCache& cache) : cache_(cache) {}
    std::uint64_t Count() override { return cache_.CountHistory(); }
    WinError Clear() override { return cache_.ClearHistory(); }
    std::string LastErrorText() const override { return cache_.LastErrorText(); }

  private:
    WineUrlCache& cache_;
};

}  // namespace

WineInternetComponents::WineInternetComponents(FileSystem& files, SystemFacts& system,
                                               Registry& registry, std::string prefixHostPath,
                                               std::vector<std::string> serverTmpBases)
    : cache_(files, system, registry, std::move(prefixHostPath), std::move(serverTmpBases)) {}

std::unique_ptr<UrlHistory> WineInternetComponents::CreateUrlHistory(WinError& error) {
    error = kErrorSuccess;
    return std::make_unique<WineUrlHistory>(cache_);
}

// The class id is ignored, because every cleaner request fails the same way.
std::unique_ptr<VolumeCacheHandler> WineInternetComponents::CreateVolumeCleaner(std::string_view,
                                                                                WinError& error) {
    error = kClassNotRegistered;
    return nullptr;
}

std::unique_ptr<ProtectedStorage> WineInternetComponents::CreateProtectedStorage(WinError& error) {
    error = kClassNotRegistered;
    return nullptr;
}

}  // namespace kw::platform
