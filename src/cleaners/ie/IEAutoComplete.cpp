#include <cmath>

#include "cleaners/ie/IEBoxes.h"
#include "cleaners/ie/IECleaner.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::string_view kFormEntries =
    "Software\\Microsoft\\Internet Explorer\\IntelliForms\\Storage1";
constexpr std::string_view kPasswords =
    "Software\\Microsoft\\Internet Explorer\\IntelliForms\\Storage2";
constexpr std::string_view kAutoCompleteSubtype = "E161255A-37C3-11D2-BCAA-00C04FD929DB";
constexpr std::string_view kWin9xStorage =
    "Software\\Microsoft\\Protected Storage System Provider\\";
constexpr std::string_view kWin9xStorageData =
    "\\Data\\e161255a-37c3-11d2-bcaa-00c04fd929db\\e161255a-37c3-11d2-bcaa-00c04fd929db";

// Two items make one entry; halves count upward.
double Halved(double count) { return count > 1 ? std::floor(count / 2 + 0.5) : count; }

// `ClearPStoreAutoComplete`: the AutoComplete items of Protected Storage, deleted when `remove`
// is set; 0 when Protected Storage is not there. An item that cannot be deleted is left and not
// counted; the walk goes on with the next item, so an item that stays never makes it start over.
double ClearPStoreAutoComplete(Session& ctx, bool remove) {
    platform::WinError error = platform::kErrorSuccess;
    const auto storage = ctx.services.internet.CreateProtectedStorage(error);
    if (!storage) return 0;
    std::vector<platform::ProtectedItem> items = storage->ReadItems(kAutoCompleteSubtype);
    if (remove) {
        const std::size_t read = items.size();
        std::erase_if(items, [&](const platform::ProtectedItem& item) {
            return storage->DeleteItem(item) != platform::kErrorSuccess;
        });
        if (items.size() < read)
            WriteErrorLogFile(
                ctx, "Fehler bei ClearPStoreAutoComplete: " + std::to_string(read - items.size()) +
                         " Einträge nicht gelöscht");
    }
    return Halved(static_cast<double>(items.size()));
}

// The count of a key's values, and the key itself outside a preview; 0 when it stays.
double ClearIntelliForms(Session& ctx, std::string_view key) {
    const double count = RegKeyCountValues(ctx, RegRoot::CurrentUser, key);
    if (ctx.run.preview) return count;
    const WinError error = ctx.services.registry.DeleteKey(RegRoot::CurrentUser, key);
    if (error == platform::kErrorSuccess || error == platform::kErrorFileNotFound) return count;
    ReportRegistryFailure(ctx, "Clear_IEAutoComplete", "HKEY_CURRENT_USER\\" + std::string(key),
                          error);
    return 0;
}

// Windows 9x deletes a key with all its subkeys.
WinError DeleteKeyTree(Session& ctx, RegRoot root, const std::string& key) {
    platform::Registry& registry = ctx.services.registry;
    std::vector<std::string> subkeys;
    std::string name;
    for (std::uint32_t i = 0; registry.EnumKey(root, key, i, name) == platform::kErrorSuccess; ++i)
        subkeys.push_back(name);
    for (const std::string& subkey : subkeys)
        if (WinError e = DeleteKeyTree(ctx, root, key + "\\" + subkey)) return e;
    return registry.DeleteKey(root, key);
}

// The halved count of the storage's subkeys under `root`, and the storage itself outside a
// preview; 0 when it stays.
double ClearWin9xStorage(Session& ctx, RegRoot root, const std::string& key) {
    const double count = Halved(RegKeyCountSubkeys(ctx, root, key));
    if (ctx.run.preview) return count;
    const WinError error = DeleteKeyTree(ctx, root, key);
    if (error == platform::kErrorSuccess || error == platform::kErrorFileNotFound) return count;
    ReportRegistryFailure(ctx, "Clear_IEAutoComplete", key, error);
    return 0;
}

std::string Win9xUserName(Session& ctx) {
    std::string user(Trim(UpperCase(ctx.services.system.Environment("USERNAME").value_or(""))));
    return user.empty() ? "*Default*" : user;
}

}  // namespace

void Clear_IEAutoComplete(Session& ctx) {
    const std::string caption = ctx.language.Message(msg::kIEAutoComplete);
    BeginPreviewGroup(ctx, caption);
    ReportActionStart(ctx, caption);
    double count = 0;
    if (GetWindowsVersionName(ctx) != "Win9x") {
        count = ClearPStoreAutoComplete(ctx, !ctx.run.preview);
        count += ClearIntelliForms(ctx, kFormEntries);
        if (!ctx.cleaning.noIEAutoCompletePW) count += ClearIntelliForms(ctx, kPasswords);
    } else {
        const std::string key =
            std::string(kWin9xStorage) + Win9xUserName(ctx) + std::string(kWin9xStorageData);
        count = ClearWin9xStorage(ctx, RegRoot::LocalMachine, key) +
                ClearWin9xStorage(ctx, RegRoot::CurrentUser, key);
    }
    if (ctx.run.preview) {
        if (count > 0) ctx.preview.Add(ctx.language.Message(msg::kNoDetails));
        ShowPreviewCount(ctx, count);
        return;
    }
    ReportActionResult(ctx, {.pictureArray = kIEBoxes.pictureName,
                             .index = 5,
                             .caption = caption,
                             .count = count,
                             .kind = CountKind::Entries});
}

}  // namespace kw
