#pragma once
// What sets the plug-in file's download apart from a program setup: it does not end the
// program, and it is a plug-in file, held to the size limit of plug-in files ("MaxPlugInFileMB")
// from the first byte the server sends to the copy that replaces the shipped file.

#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

struct Session;

/// Whether the download's address or file is the plug-in setup's.
bool IsPlugInDownload(std::string_view addressOrFile);

/// The most body bytes a plug-in download takes: one more than a plug-in file may hold, so that
/// a larger file shows as such (see IsTooLargeForPlugInFile) and is never taken whole.
std::int32_t PlugInDownloadByteLimit(Session& ctx);

/// "Die heruntergeladene PlugIn-Datei <file> ist größer als <n> MB (Einstellung
/// MaxPlugInFileMB) und wird nicht übernommen."
std::string PlugInDownloadTooLargeText(Session& ctx, std::string_view file);

}  // namespace kw
