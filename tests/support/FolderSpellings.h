#pragma once
// Other ways to write the path of a folder: each leads to the same host folder, so a guard that
// compares text alone would let each of them through.

#include <string>
#include <vector>

namespace kw::test {

struct Spelling {
    std::string how;   ///< for test names and messages
    std::string path;  ///< the folder, spelt that way
};

/// `windowsFolder` (a Windows path without trailing backslash, e.g. "C:\users\tester" or "C:")
/// spelt with a "." at its end, a doubled backslash, forward slashes, a detour through ".." and
/// other case; `hostFolder` (its host path) as a Z: path.
std::vector<Spelling> OtherSpellings(const std::string& windowsFolder,
                                     const std::string& hostFolder);

}  // namespace kw::test
