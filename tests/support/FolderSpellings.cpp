/*
 * Derives six spellings of one folder by plain string edits on the Windows path and the host path,
 * without touching the file system.
 */
#include "support/FolderSpellings.h"

#include <algorithm>
#include <cctype>

namespace kw::test {

std::vector<Spelling> OtherSpellings(const std::string& windowsFolder,
                                     const std::string& hostFolder) {
    std::string doubled = windowsFolder, slashes = windowsFolder, lower = windowsFolder,
                zPath = "Z:" + hostFolder;
    const std::size_t lastBackslash = doubled.rfind('\\');
    doubled.insert(lastBackslash == std::string::npos ? doubled.size() : lastBackslash, "\\");
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(zPath.begin(), zPath.end(), '/', '\\');
    return {
        {"dot", windowsFolder + "\\."},
        {"doubled", doubled},
        {"slashes", slashes + "/"},
        {"dotdot", windowsFolder + "\\Documents\\.."},
        {"lower", lower},
        {"zpath", zPath},
    };
}

}  // namespace kw::test
