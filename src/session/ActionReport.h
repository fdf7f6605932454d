#pragma once
// How every clearing action reports: announce, result line, preview count.

#include <string>
#include <string_view>

namespace kw {

struct Session;

enum class CountKind { Entries = 0, Files = 1, Cookies = 2, CaptionOnly = 3, Dash = 4 };

/// `ReportActionStart`: real run only; appends "caption ..." to the report box.
void ReportActionStart(Session& ctx, std::string_view caption);
/// The size column then shows "------".
inline constexpr double kNoSize = -1;

/// What an action reports at its end.
struct ActionResult {
    std::string_view pictureArray = "";  ///< the array of the done mark ("win_pic")
    int index = 0;                       ///< the index of the done mark; 0: none
    std::string_view caption = "";
    double count = 0;
    CountKind kind = CountKind::Entries;
    double sizeBefore = kNoSize;  ///< with `sizeAfter`: the bytes the action freed
    double sizeAfter = 0;
};

/// `ReportActionResult`: real run only; adds the count to the item total, marks the action's
/// picture and replaces the announce line by the result line.
void ReportActionResult(Session& ctx, const ActionResult& result);
/// `ShowPreviewCount`: preview only; adds the count to the item total and lists the count line.
void ShowPreviewCount(Session& ctx, double count);
/// `ShowPreview`: preview only; lists one entry under the current heading.
void ShowPreview(Session& ctx, const std::string& entry);
/// The preview side of an action's start: sets the heading and opens its (maybe empty) group.
void BeginPreviewGroup(Session& ctx, std::string_view heading);

}  // namespace kw
