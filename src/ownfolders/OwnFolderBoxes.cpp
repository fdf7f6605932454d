/*
 * Declares the own-folder box array: four rows whose availability the cleaner decides, a fifth
 * that is always available and stands for further folders, and one help code per row.
 */
#include "ownfolders/OwnFolderBoxes.h"

namespace kw {
namespace {

using enum Availability;

// Rows 1 to 4 are marked Decided, which OwnFolderCleaner::DecideAvailability settles, while row 5
// is Always.
constexpr BoxRow kRows[] = {
    {1, "OWN1", "Own1", 48, 305, Decided},           {2, "OWN2", "Own2", 49, 306, Decided},
    {3, "OWN3", "Own3", 50, 307, Decided},           {4, "OWN4", "Own4", 51, 308, Decided},
    {5, "NOWN", "NOWN", 0, 309, Always, true, true},
};

// One help code per row, in row order.
constexpr std::string_view kHelpCodes[] = {"OWN1", "OWN2", "OWN3", "OWN4", "NOWN"};

}  // namespace

const BoxArrayDeclaration kOwnFolderBoxes = {
    .name = "own",
    .pictureName = "own_pic",
    .categoryMessage = 8,
    .panelMessage = 47,
    .rows = kRows,
    .helpCodes = kHelpCodes,
    .decidingBox = 0,
};

}  // namespace kw
