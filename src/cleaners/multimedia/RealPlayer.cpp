/*
 * Clears RealPlayer's recent clips in three parts whose counts add up to one result line. The
 * machine-wide clip keys run as registry steps, the user's clip keys are found by enumeration, and
 * the History folder and four data files are cleared when the registry names a user data folder.
 */
#include "cleaners/multimedia/RealPlayer.h"

#include <string>
#include <vector>

#include "cleaners/ActionFrame.h"
#include "cleaners/Steps.h"
#include "cleaners/multimedia/MultimediaBoxes.h"
#include "cleaners/multimedia/MultimediaCleaner.h"
#include "config/RegistryAccess.h"
#include "config/RegistryPathSpec.h"
#include "session/FileHelpers.h"
#include "session/Session.h"

namespace kw {
namespace {

const Step kMachineLists[] = {
    RegistryStep{"HKEY_LOCAL_MACHINE|Software\\CLASSES\\Software\\RealNetworks\\RealPlayer\\6.0\\"
                 "Preferences\\MostRecentClips1",
                 false},
    RegistryStep{"HKEY_LOCAL_MACHINE|Software\\CLASSES\\Software\\RealNetworks\\RealPlayer\\6.0\\"
                 "Preferences\\MostRecentClips2",
                 false},
};

constexpr std::string_view kUserPreferences =
    "Software\\RealNetworks\\RealPlayer\\6.0\\Preferences";
constexpr std::string_view kDataFiles = "cookies.txt|urls.ini|realplayer.ste|norestore.ste";

bool IsClipList(std::string_view name) {
    return name.find("MostRecentClips") != std::string_view::npos ||
           name.find("OpenLocationClips") != std::string_view::npos;
}

/// The user's clip lists, one key each with whatever it holds; counts the keys.
double ClearClipKeys(Session& ctx) {
    // Names first: deleting while enumerating would skip or, with a key that stays, repeat.
    std::vector<std::string> keys;
    std::string name;
    // Enumeration stops at the first index that does not succeed, which ends the list; only
    // subkeys whose name contains one of the two clip-list names are kept.
    for (std::uint32_t i = 0; ctx.services.registry.EnumKey(RegRoot::CurrentUser, kUserPreferences,
                                                            i, name) == platform::kErrorSuccess;
         ++i)
        if (IsClipList(name)) keys.push_back(std::string(kUserPreferences) + "\\" + name);
    double count = 0;
    // A preview lists each key and counts all of them without deleting anything.
    if (ctx.run.preview) {
        for (const std::string& key : keys) ctx.preview.Add("HKEY_CURRENT_USER\\" + key);
        return static_cast<double>(keys.size());
    }
    platform::Registry::Batch batch(ctx.services.registry);
    for (const std::string& key : keys) {
        (void)DeletePlugInReg(ctx, "HKEY_CURRENT_USER|" + key, false);
        // Only a key that is gone counts.
        if (RegKeyExists(ctx, RegRoot::CurrentUser, key) != platform::kErrorSuccess) ++count;
    }
    // When the batch cannot be saved, the keys counted as gone are reported as 0.
    return EndBatchSaved(ctx, batch, "Clear_Real") ? count : 0;
}

}  // namespace

void ClearRealPlayer(Session& ctx) {
    const std::string caption = BoxCaption(ctx, kMultimediaBoxes, kRealPlayer);
    AnnounceAction(ctx, caption);
    double count = RunSteps(ctx, kMachineLists).count + ClearClipKeys(ctx);
    const std::string data = RegValueText(ctx, RegRoot::CurrentUser,
                                          "Software\\RealNetworks\\Preferences\\UserDataPath", "");
    // Without a UserDataPath value there is no data folder, so only the registry counts reach the
    // report.
    if (!data.empty()) {
        // The History folder is emptied with the step's default options; the data folder gives up
        // only the four named files, and its subfolders are left as they are.
        const Step files[] = {
            FilesStep{.folder = BuildPath(data, "History")},
            FilesStep{.folder = data,
                      .filter = std::string(kDataFiles),
                      .withSubfolders = false,
                      .deleteEmptySubfolders = false},
        };
        count += RunSteps(ctx, files).count;
    }
    ReportEntries(ctx, kMultimediaBoxes, kRealPlayer, caption, count);
}

}  // namespace kw
