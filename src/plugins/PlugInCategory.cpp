/*
 * Declares the plug-in box array, which has a single PLI row standing for every plug-in, PLI as
 * its only help code and box 0 as its deciding box.
 */
#include "plugins/PlugInCategory.h"

namespace kw {
namespace {

using enum Availability;

constexpr BoxRow kRows[] = {
    {1, "PLI", "PLI", 0, 327, Always, true, true},
};

constexpr std::string_view kHelpCodes[] = {"PLI"};

}  // namespace

const BoxArrayDeclaration kPlugInBoxes = {
    .name = "plugins",
    .pictureName = "plugins_pic",
    .categoryMessage = 12,
    .panelMessage = 73,
    .rows = kRows,
    .helpCodes = kHelpCodes,
    .decidingBox = 0,
    .groupsFollow = true,
};

}  // namespace kw
