#pragma once
// Plug-in files are read only up to the size the setting "MaxPlugInFileMB" allows: a file
// someone else wrote (a download, a friend's file, an update server's reply) must not make the
// program take a huge file into memory.

#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace kw {

struct Session;

/// "<path> ist größer als <n> MB (Einstellung MaxPlugInFileMB)": why a plug-in file is refused.
std::string PlugInFileTooLargeText(Session& ctx, std::string_view path);

/// Whether `size` bytes are more than a plug-in file may hold.
bool IsTooLargeForPlugInFile(Session& ctx, std::uint64_t size);

/// The plug-in file mapped: nothing of it is read until its lines are. Nothing when it is
/// missing, cannot be opened or is too large (told once per run in the error log: "Fehler bei
/// PlugIn-Datei: <PlugInFileTooLargeText> und wird nicht gelesen").
std::unique_ptr<platform::MappedFile> MapPlugInFile(Session& ctx, std::string_view path);

}  // namespace kw
