#pragma once
// The remembered size of the list window, one per mode ("IE_Window", "OWN_Window",
// "NN_Window", "PL_Window"): width & ":" & height in twips.

#include <string_view>

namespace kw {

struct Session;

struct ListWindowSize {
    double width = 0;
    double height = 0;
    bool operator==(const ListWindowSize&) const = default;
};

/// The window's designed size: it never gets smaller.
inline constexpr ListWindowSize kListWindowDesignedSize{4560, 5160};

/// The stored size: the width as stored, the height not below the designed one; the designed
/// size when nothing is stored.
ListWindowSize ReadListWindowSize(Session& ctx, std::string_view key);
/// Stores a size after a resize, the numbers written as the system writes them.
void StoreListWindowSize(Session& ctx, std::string_view key, const ListWindowSize& size);

}  // namespace kw
