/*
 * Declares the Netscape/Mozilla cleaner's six check boxes, indexed 1 to 6 in the order of
 * NetscapeFlags::Action, and their help codes in the same order, under the name "netscape".
 */
#include "cleaners/mozilla/MozillaBoxes.h"

namespace kw {
namespace {

using enum Availability;

constexpr BoxRow kRows[] = {
    {1, "NNCO", "NNCO", 34, 289}, {2, "NNCA", "NNCA", 33, 290}, {3, "NNV", "NNV", 32, 291},
    {4, "NNU", "NNU", 31, 292},   {5, "NND", "NND", 30, 293},   {6, "NNAC", "NNAC", 339, 341},
};

constexpr std::string_view kHelpCodes[] = {"NNCO", "NNCA", "NNV", "NNU", "NND", "NNAC"};

}  // namespace

const BoxArrayDeclaration kNetscapeBoxes = {
    .name = "netscape",
    .pictureName = "netscape_pic",
    .categoryMessage = 6,
    .panelMessage = 29,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
