/*
 * Declares the multimedia box array: four program rows, a fifth row with empty codes that is never
 * available, and help codes for the first four rows only.
 */
#include "cleaners/multimedia/MultimediaBoxes.h"

namespace kw {
namespace {

using enum Availability;

constexpr BoxRow kRows[] = {
    {1, "MP", "MP", 60, 316},       {2, "REAL", "Real", 61, 317}, {3, "PE", "PE", 62, 318},
    {4, "PAINT", "PAINT", 63, 319}, {5, "", "", 0, 0, Never},
};

constexpr std::string_view kHelpCodes[] = {"MP", "REAL", "PE", "PAINT"};

}  // namespace

const BoxArrayDeclaration kMultimediaBoxes = {
    .name = "multimedia",
    .pictureName = "multimedia_pic",
    .categoryMessage = 10,
    .panelMessage = 59,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
