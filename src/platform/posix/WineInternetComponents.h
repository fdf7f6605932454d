#pragma once
// Internet Explorer's components in a Wine prefix: the URL cache and the URL history over the
// index.dat files of the prefix (WineUrlCache). The disk-cleanup handlers and Protected Storage
// exist only on Windows: creating them fails as creating a class that is not registered does.

#include <memory>
#include <string>
#include <vector>

#include "platform/InternetComponents.h"
#include "platform/posix/WineUrlCache.h"

namespace kw::platform {

class WineInternetComponents : public InternetComponents {
  public:
    WineInternetComponents(FileSystem& files, SystemFacts& system, Registry& registry,
                           std::string prefixHostPath, std::vector<std::string> serverTmpBases);

    UrlCache& urlCache() override { return cache_; }
    std::unique_ptr<UrlHistory> CreateUrlHistory(WinError& error) override;
    std::unique_ptr<VolumeCacheHandler> CreateVolumeCleaner(std::string_view clsid,
                                                            WinError& error) override;
    std::unique_ptr<ProtectedStorage> CreateProtectedStorage(WinError& error) override;

  private:
    WineUrlCache cache_;
};

}  // namespace kw::platform
