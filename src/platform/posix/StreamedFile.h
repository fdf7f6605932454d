#pragma once
// Files written in pieces (downloads) and files mapped for reading, on host paths.

#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace kw::platform {

/// See FileSystem::CreateForWriting.
std::unique_ptr<OutputFile> CreateOutputFile(const std::string& hostPath, WinError& error);

/// A regular file mapped read-only; a link at the path is not followed.
std::unique_ptr<MappedFile> MapHostFile(const std::string& hostPath, WinError& error);

}  // namespace kw::platform
