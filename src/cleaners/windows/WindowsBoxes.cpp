/*
 * Declares the box array "win". There are eleven rows for win(1..11). The help list has twelve
 * codes in its own order, including "LU". Box 2 decides what a double-click on the category does.
 */
#include "cleaners/windows/WindowsBoxes.h"

namespace kw {
namespace {

using enum Availability;

// The rows marked Decided, 1 and 3, are the ones whose availability
// WindowsCleaner::DecideAvailability sets.
constexpr BoxRow kRows[] = {
    {1, "RECYCLE", "Recycle", 36, 295, Decided},
    {2, "TMP", "Tmp", 37, 296},
    {3, "STMP", "STmp", 104, 352, Decided},
    {4, "RUN", "Run", 38, 297},
    {5, "DOCS", "Docs", 39, 294},
    {6, "OS", "OS", 40, 298},
    {7, "FF", "FF", 42, 300},
    {8, "FPC", "FPC", 43, 301},
    {9, "NDRIVE", "NDRIVE", 44, 302},
    {10, "LKEY", "LKEY", 45, 303},
    {11, "ZA", "ZA", 46, 304},
};

// The order differs from the rows: "DOCS" comes first, and "LU" sits between "OS" and "FF".
constexpr std::string_view kHelpCodes[] = {"DOCS", "RECYCLE", "TMP", "STMP",   "RUN",  "OS",
                                           "LU",   "FF",      "FPC", "NDRIVE", "LKEY", "ZA"};

}  // namespace

const BoxArrayDeclaration kWindowsBoxes = {
    .name = "win",
    .pictureName = "win_pic",
    .categoryMessage = 7,
    .panelMessage = 35,
    .rows = kRows,
    .helpCodes = kHelpCodes,
    .decidingBox = 2,
};

}  // namespace kw
