/*
 * Gives FileSystem a default MapFile that reads the whole file and returns a MappedFile owning
 * that copy. A failed read returns nullptr with ReadFile's error.
 */
#include "platform/FileSystem.h"

namespace kw::platform {
namespace {

class FileInMemory : public MappedFile {
  public:
    explicit FileInMemory(std::string contents) : contents_(std::move(contents)) {}
    std::string_view Contents() const override { return contents_; }

  private:
    std::string contents_;
};

}  // namespace

std::unique_ptr<MappedFile> FileSystem::MapFile(std::string_view path, WinError& error) {
    std::optional<std::string> contents = ReadFile(path, error);
    if (!contents) return nullptr;
    return std::make_unique<FileInMemory>(std::move(*contents));
}

}  // namespace kw::platform
