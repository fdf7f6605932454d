/*
 * Recognises plug-in setup downloads by name, and derives their byte limit and too-large message
 * from the configured plug-in file limit.
 */
#include "update/PlugInDownload.h"

#include <algorithm>
#include <limits>

#include "config/ConfigKeys.h"
#include "config/PlugInFileLimit.h"
#include "update/UpdateAddresses.h"

namespace kw {

bool IsPlugInDownload(std::string_view addressOrFile) {
    return addressOrFile.find(kPlugInSetupName) != std::string_view::npos;
}

std::int32_t PlugInDownloadByteLimit(Session& ctx) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // One byte past the configured limit lets a file that exceeds it be told apart from one that
    // meets it; the result is capped to fit a 32-bit count.
    return static_cast<std::int32_t>(std::min(RegValueGetPlugInFileLimit(ctx) + 1, kLargest));
}

std::string PlugInDownloadTooLargeText(Session& ctx, std::string_view file) {
    return "Die heruntergeladene PlugIn-Datei " + PlugInFileTooLargeText(ctx, file) +
           " und wird nicht übernommen.";
}

}  // namespace kw
