/*
 * Declares the box array of the Opera cleaner: five rows, numbered 1 to 5 in the order of the
 * cleaner's actions, and their help codes in the same order.
 */
#include "cleaners/opera/OperaBoxes.h"

namespace kw {
namespace {

using enum Availability;

constexpr BoxRow kRows[] = {
    {1, "OPCO", "OPCO", 25, 284}, {2, "OPCA", "OPCA", 26, 285}, {3, "OPV", "OPV", 27, 286},
    {4, "OPU", "OPU", 28, 287},   {5, "OPD", "OPD", 24, 288},
};

constexpr std::string_view kHelpCodes[] = {"OPCO", "OPCA", "OPV", "OPU", "OPD"};

}  // namespace

const BoxArrayDeclaration kOperaBoxes = {
    .name = "opera",
    .pictureName = "opera_pic",
    .categoryMessage = 5,
    .panelMessage = 23,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
