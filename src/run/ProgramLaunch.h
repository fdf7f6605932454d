#pragma once
// How a shortcut starts this very program again: the running executable, and the environment
// that chose the prefix and the program folder it runs on.

#include <string>
#include <utility>
#include <vector>

namespace kw {

struct ProgramLaunch {
    std::string executable;  ///< host path of the running executable
    std::vector<std::pair<std::string, std::string>> environment;  ///< set through `env`
};

}  // namespace kw
