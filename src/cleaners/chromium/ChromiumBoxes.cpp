/*
 * Declares the Chromium category for the shared action table. It holds seven rows, each pairing an
 * index from 1 with its action code and its label and help messages. It also names the category,
 * its panel and the picture array that takes the done marks.
 */
#include "cleaners/chromium/ChromiumBoxes.h"

#include "session/MessageIds.h"

namespace kw {
namespace {

using namespace msg;

// The index of each row picks the action that runs, through Box and kActions. A row listed out of
// step with Box would run a different action than its label says.
constexpr BoxRow kRows[] = {
    {1, "CRCO", "CRCO", kChromiumBoxCookies, kChromiumHelpCookies},
    {2, "CRCA", "CRCA", kChromiumBoxCache, kChromiumHelpCache},
    {3, "CRV", "CRV", kChromiumBoxHistory, kChromiumHelpHistory},
    {4, "CRU", "CRU", kChromiumBoxTyped, kChromiumHelpTyped},
    {5, "CRD", "CRD", kChromiumBoxDownloads, kChromiumHelpDownloads},
    {6, "CRAC", "CRAC", kChromiumBoxForms, kChromiumHelpForms},
    {7, "CRS", "CRS", kChromiumBoxSessions, kChromiumHelpSessions},
};

constexpr std::string_view kHelpCodes[] = {"CRCO", "CRCA", "CRV", "CRU", "CRD", "CRAC", "CRS"};

}  // namespace

const BoxArrayDeclaration kChromiumBoxes = {
    .name = "chromium",
    .pictureName = "chromium_pic",
    .categoryMessage = kChromiumCategory,
    .panelMessage = kChromiumPanel,
    .rows = kRows,
    .helpCodes = kHelpCodes,
};

}  // namespace kw
