/*
 * Declares the Office box array: six program rows and row 7, the last-used folder, whose
 * availability is decided at run time. The help codes cover only the six program rows.
 */
#include "cleaners/office/OfficeBoxes.h"

namespace kw {
namespace {

using enum Availability;

constexpr BoxRow kRows[] = {
    {1, "ACC", "Access", 53, 310},
    {2, "EXCEL", "Excel", 54, 311},
    {3, "FP", "FP", 55, 312},
    {4, "PP", "PP", 56, 313},
    {5, "WORD", "Word", 57, 314},
    {6, "PB", "PB", 58, 315},
    {7, "LU", "LU", 41, 299, Decided, false},
};

constexpr std::string_view kHelpCodes[] = {"ACC", "EXCEL", "FP", "PP", "WORD", "PB"};

}  // namespace

const BoxArrayDeclaration kOfficeBoxes = {
    .name = "office",
    .pictureName = "office_pic",
    .categoryMessage = 9,
    .panelMessage = 52,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
