/*
 * Keeps a list in one setting of the program's section: StoreList writes each entry followed by
 * ";;" through SetConfig, and ReadStoredList splits what GetConfig returns.
 */
#include "config/StoredList.h"

#include "config/ConfigStore.h"

namespace kw {

std::vector<std::string> SplitStoredList(std::string_view value) {
    std::vector<std::string> entries;
    for (std::size_t start = 0;;) {
        const std::size_t end = value.find(";;", start);
        // Text after the last ";;" is dropped, so "a;;b" yields only "a".
        if (end == std::string_view::npos) break;
        entries.emplace_back(value.substr(start, end - start));
        start = end + 2;
    }
    return entries;
}

std::string JoinStoredList(const std::vector<std::string>& entries) {
    std::string value;
    for (const std::string& entry : entries) value += entry + ";;";
    return value;
}

std::vector<std::string> ReadStoredList(Session& ctx, std::string_view key) {
    return SplitStoredList(GetConfig(ctx, kSection, key));
}

void StoreList(Session& ctx, std::string_view key, const std::vector<std::string>& entries) {
    SetConfig(ctx, kSection, key, JoinStoredList(entries));
}

}  // namespace kw
