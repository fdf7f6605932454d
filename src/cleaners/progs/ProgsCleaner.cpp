/*
 * Runs the actions of the "progs" boxes. Each selected box's index goes through Clear_Progs.
 * Acrobat Reader, WordPad, WinZip and PowerArchiver are done purely from the rows of
 * kRegistryLists. GetRight and the Google Toolbar start from their own rows and add file steps
 * found at run time. OpenOffice is handed to its own module. All of these except OpenOffice end in
 * the box's result line under kProgsBoxes.
 */
#include "cleaners/progs/ProgsCleaner.h"

#include <vector>

#include "cleaners/ActionFrame.h"
#include "cleaners/progs/OpenOffice.h"
#include "cleaners/progs/ProgsBoxes.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "config/StoredList.h"
#include "session/FileHelpers.h"
#include "session/Session.h"

namespace kw {
namespace {

// Each row ties a box index to one registry spec: root and key separated by '|'. Some specs add a
// third '|' part naming values, a trailing '*' covering a run of names. An action uses only the
// rows carrying its index, so adding a version or product means adding a row here.
const ActionRow kRegistryLists[] = {
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\4.0\\AdobeViewer|avpRecentFile*"),
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\5.0\\AVGeneral\\cRecentFiles"),
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\5.1\\AVGeneral\\cRecentFiles"),
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\6.0\\AVGeneral\\cRecentFiles"),
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\7.0\\AVGeneral\\cRecentFiles"),
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\8.0\\AVGeneral\\cRecentFiles"),
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\9.0\\AVGeneral\\cRecentFiles"),
    EmptiedKeyRow(
        kAcrobatReader,
        "HKEY_CURRENT_USER|Software\\Adobe\\Acrobat Reader\\10.0\\AVGeneral\\cRecentFiles"),
    EmptiedKeyRow(
        kWordPad,
        "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent "
        "File List"),
    EmptiedKeyRow(kGetRight, "HKEY_CURRENT_USER|Software\\Headlight\\GetRight\\MRU|MRU*"),
    EmptiedKeyRow(kGetRight, "HKEY_CURRENT_USER|Software\\Headlight\\GetRight\\TypedURLs|*"),
    EmptiedKeyRow(kGetRight, "HKEY_CURRENT_USER|Software\\Headlight\\GetRight\\TypedDescs|*"),
    EmptiedKeyRow(kGetRight, "HKEY_CURRENT_USER|Software\\Headlight\\GetRight\\MRU|File*"),
    EmptiedKeyRow(kGetRight, "HKEY_CURRENT_USER|Software\\Headlight\\GetRight\\MRU|Desc*"),
    EmptiedKeyRow(kGetRight, "HKEY_CURRENT_USER|Software\\Headlight\\GetRight\\MRU|URL*"),
    EmptiedKeyRow(kGoogleToolbar, "HKEY_CURRENT_USER|Software\\Google\\NavClient\\1.0\\History"),
    EmptiedKeyRow(kGoogleToolbar, "HKEY_CURRENT_USER|Software\\Google\\NavClient\\1.1\\History"),
    EmptiedKeyRow(kWinZip, "HKEY_CURRENT_USER|Software\\Nico Mak Computing\\WinZip\\filemenu"),
    EmptiedKeyRow(kPowerArchiver, "HKEY_CURRENT_USER|Software\\PowerArchiver\\Files|Active_File*"),
    EmptiedKeyRow(kPowerArchiver, "HKEY_CURRENT_USER|Software\\PowerArchiverG\\Files|Active_File*"),
};

/// `Clear_GetRight`: the lists, and the history file GetRight names in its settings.
void ClearGetRight(Session& ctx) {
    // Starts from the GetRight rows of the table, so the registry lists and the history file run
    // as one action with one result line.
    std::vector<Step> steps = StepsOfAction(kRegistryLists, kGetRight);
    const std::string history = RegValueText(
        ctx, RegRoot::CurrentUser, "Software\\Headlight\\GetRight\\Config", "GetRightHST");
    // An empty text means GetRight stores no history path, and then only the registry lists are
    // cleared.
    if (!history.empty()) steps.push_back(FileStep{.path = history});
    RunStepsAction(ctx, kProgsBoxes, kGetRight, steps);
}

/// `Clear_GoogleToolbar`: the toolbar's search histories of Internet Explorer, of the local
/// search, and of the chosen profiles of the Firefox family. A profile without the toolbar is
/// no error.
void ClearGoogleToolbar(Session& ctx) {
    std::vector<Step> steps = StepsOfAction(kRegistryLists, kGoogleToolbar);
    const std::string appData = GetSpecialFolder(ctx, "AppData");
    // Without a known AppData folder the local search history is left out, while the registry rows
    // and profiles still run.
    if (!appData.empty())
        steps.push_back(
            FileStep{.path = BuildPath(appData, "Google\\Local Search History\\google%2Eweb.w")});
    for (const std::string& profile : ReadStoredList(ctx, kChosenNetscapeProfiles)) {
        const std::string history = BuildPath(profile, "GoogleToolbarData\\searchhistory.xml");
        // Only profiles whose history file exists get a step, which is what keeps a profile
        // without the toolbar from producing an error.
        if (FileExists(ctx, history))
            steps.push_back(TextCutStep{.path = history,
                                        .begin = "<search query=",
                                        .end = "/>",
                                        .owner = "FF GoogleToolbar"});
    }
    RunStepsAction(ctx, kProgsBoxes, kGoogleToolbar, steps);
}

}  // namespace

// The boxes run in the order the selection lists them.
void ProgsCleaner::Run(Session& session, const Selection& selection) {
    for (const ActionBox* box : selection.boxes) Clear_Progs(session, box->index);
}

void Clear_Progs(Session& ctx, int index) {
    // The four registry-only actions share one path: RunRowsAction picks their rows from
    // kRegistryLists by index.
    switch (index) {
        case kAcrobatReader:
        case kWordPad:
        case kWinZip:
        case kPowerArchiver:
            RunRowsAction(ctx, kProgsBoxes, index, kRegistryLists);
            return;
        case kGetRight:
            return ClearGetRight(ctx);
        case kGoogleToolbar:
            return ClearGoogleToolbar(ctx);
        case kOpenOffice:
            return ClearOpenOffice(ctx);
        // Indexes outside 1..7 return without a message or a result line.
        default:
            return;
    }
}

}  // namespace kw
