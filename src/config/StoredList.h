#pragma once
// Lists kept in one setting with ";;" after every entry (the chosen profiles, the keep lists).

#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

/// The entries of a stored list: only the elements followed by ";;" count, so a value without
/// any ";;" holds none.
std::vector<std::string> SplitStoredList(std::string_view value);
/// Every entry followed by ";;"; the empty text for no entries.
std::string JoinStoredList(const std::vector<std::string>& entries);

/// The setting that holds the chosen Netscape/Mozilla profile folders.
inline constexpr std::string_view kChosenNetscapeProfiles = "Netscape";

/// The entries of the setting `key` of the program's section.
std::vector<std::string> ReadStoredList(Session& ctx, std::string_view key);
void StoreList(Session& ctx, std::string_view key, const std::vector<std::string>& entries);

}  // namespace kw
