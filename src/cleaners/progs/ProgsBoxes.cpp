/*
 * Declares the box array "progs": one row for each of the seven boxes progs(1..7), in index order,
 * together with their help codes and the message numbers of the category and its panel.
 */
#include "cleaners/progs/ProgsBoxes.h"

namespace kw {
namespace {

using enum Availability;

constexpr BoxRow kRows[] = {
    {1, "AR", "AR", 65, 320},   {2, "WP", "WP", 66, 321}, {3, "GR", "GR", 67, 322},
    {4, "GTB", "GTB", 68, 323}, {5, "OO", "OO", 69, 324}, {6, "WZ", "WZ", 70, 325},
    {7, "PAV", "PAV", 71, 326},
};

// The same seven codes as the rows, in the same order.
constexpr std::string_view kHelpCodes[] = {"AR", "WP", "GR", "GTB", "OO", "WZ", "PAV"};

}  // namespace

const BoxArrayDeclaration kProgsBoxes = {
    .name = "progs",
    .pictureName = "progs_pic",
    .categoryMessage = 11,
    .panelMessage = 64,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
