/*
 * Declares the Internet Explorer box array: six rows numbered 1 to 6, where row 6 has empty codes
 * and is marked Decided, plus the help codes of rows 1 to 5.
 */
#include "cleaners/ie/IEBoxes.h"

namespace kw {
namespace {

using enum Availability;

constexpr BoxRow kRows[] = {
    {1, "IECO", "IECO", 21, 279}, {2, "IECA", "IECA", 20, 280}, {3, "IEV", "IEV", 19, 281},
    {4, "IEU", "IEU", 18, 282},   {5, "IEAC", "IEAC", 22, 283}, {6, "", "", 88, 0, Decided},
};

constexpr std::string_view kHelpCodes[] = {"IECO", "IECA", "IEV", "IEU", "IEAC"};

}  // namespace

const BoxArrayDeclaration kIEBoxes = {
    .name = "ie",
    .pictureName = "ie_pic",
    .categoryMessage = 4,
    .panelMessage = 17,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
