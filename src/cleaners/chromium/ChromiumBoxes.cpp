#include "cleaners/chromium/ChromiumBoxes.h"

namespace kw {
namespace {

constexpr BoxRow kRows[] = {
    {1, "CRCO", "CRCO", 0, 0}, {2, "CRCA", "CRCA", 0, 0}, {3, "CRV", "CRV", 0, 0},
    {4, "CRU", "CRU", 0, 0},   {5, "CRD", "CRD", 0, 0},   {6, "CRAC", "CRAC", 0, 0},
    {7, "CRS", "CRS", 0, 0},
};

constexpr std::string_view kHelpCodes[] = {"CRCO", "CRCA", "CRV", "CRU", "CRD", "CRAC", "CRS"};

}  // namespace

const BoxArrayDeclaration kChromiumBoxes = {
    .name = "chromium",
    .pictureName = "chromium_pic",
    .categoryMessage = 0,
    .panelMessage = 0,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
