#pragma once
// A file system on which one folder cannot be listed, whoever runs the test (root included), nor
// read ahead, as a folder without read permission; `readAhead` false drops every hint to read a
// folder ahead, as before folders were read ahead.

#include <string>

#include "deletion/EngineHelpers.h"
#include "support/ForwardingFileSystem.h"
#include "text/TextCodec.h"

namespace kw::test {

class UnreadableFolder : public ForwardingFileSystem {
  public:
    UnreadableFolder(platform::FileSystem& inner, std::string folder, bool readAhead = true)
        : ForwardingFileSystem(inner), folder_(std::move(folder)), readAhead_(readAhead) {}

    std::unique_ptr<platform::DirectoryListing> List(std::string_view folder,
                                                     platform::FindDetail detail,
                                                     platform::WinError& error) override {
        if (IsUnreadable(folder)) {
            error = platform::kErrorAccessDenied;
            return nullptr;
        }
        return ForwardingFileSystem::List(folder, detail, error);
    }
    void ListSoon(std::string_view folder, platform::FindDetail detail,
                  platform::DeleteAheadRule deleteAhead) override {
        if (readAhead_ && !IsUnreadable(folder))
            ForwardingFileSystem::ListSoon(folder, detail, std::move(deleteAhead));
    }

  private:
    bool IsUnreadable(std::string_view folder) const {
        return EqualsIgnoreCase(WithoutTrailingBackslash(folder), folder_);
    }

    std::string folder_;
    bool readAhead_;
};

}  // namespace kw::test
