#pragma once
// The five actions of the Opera cleaner on one profile. Each follows the reporting protocol and,
// in a preview, counts what the run would delete without changing anything.

#include <string>
#include <string_view>

namespace kw {

struct Session;

/// One profile of the run, as every action sees it.
struct OperaProfileRun {
    std::string folder;  ///< with its trailing "\"
    std::string cache;
    int number = 1;        ///< its place in the list, from 1
    bool several = false;  ///< the list holds more than one profile

    std::string File(std::string_view name) const { return folder + std::string(name); }
};

enum class OperaAction { Cookies = 1, Cache, History, TypedUrls, Downloads };

/// Runs one action; returns its count (entries, files or cookies; the download list counts its
/// file).
double RunOperaAction(Session& ctx, const OperaProfileRun& run, OperaAction action);

}  // namespace kw
