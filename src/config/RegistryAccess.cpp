/*
 * Wraps the session's registry service in calls taking a root, subkey and value name, converting
 * between registry data types and UTF-8 text. Reads go through RegValueGet, which RegValueText
 * builds on. DWORD and string writes go through SetCreatingKey, which makes the key first, while
 * RegValueSetBinary and RegValueDelete need the key to exist. Failures come back as WinError
 * codes; only the Report functions and EndBatchSaved tell the user, through TellOnce.
 */
#include "config/RegistryAccess.h"

#include <array>
#include <vector>

#include "session/Session.h"
#include "session/TellOnce.h"
#include "text/TextCodec.h"

namespace kw {

using platform::RegData;
using platform::RegType;

WinError RegValueGet(Session& ctx, RegRoot root, std::string_view subkey, std::string_view name,
                     std::string& value) {
    RegData data;
    WinError status = ctx.services.registry.QueryValue(root, subkey, name, data);
    // On failure `value` is left as it was.
    if (status != platform::kErrorSuccess) return status;
    switch (data.type) {
        case RegType::Sz:
        case RegType::ExpandSz:
            value = data.AsString();
            break;
        case RegType::Binary:
            value = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data.bytes.data()),
                                                  data.bytes.size()));
            break;
        case RegType::Dword:
            // The program read DWORDs into signed 32-bit numbers.
            value = std::to_string(static_cast<std::int32_t>(data.AsDword()));
            break;
        // No separator follows the last string: {"a","b"} gives "a\r\nb".
        case RegType::MultiSz: {
            std::string joined;
            for (const std::string& s : data.AsMultiString()) {
                if (!joined.empty()) joined += "\r\n";
                joined += s;
            }
            value = joined;
            break;
        }
        // Other types return success with `value` untouched.
        default:
            break;
    }
    return status;
}

namespace {

WinError SetCreatingKey(Session& ctx, RegRoot root, std::string_view subkey, std::string_view name,
                        const RegData& data) {
    // The key is created only when it cannot be opened; a creation failure is returned and nothing
    // is written.
    if (RegKeyExists(ctx, root, subkey) != platform::kErrorSuccess) {
        bool created = false;
        WinError status = ctx.services.registry.CreateKey(root, subkey, created);
        if (status != platform::kErrorSuccess) return status;
    }
    return ctx.services.registry.SetValue(root, subkey, name, data);
}

}  // namespace

std::string RegValueText(Session& ctx, RegRoot root, std::string_view subkey,
                         std::string_view name) {
    std::string value;
    // Any failure gives "", the same as a stored empty string.
    if (RegValueGet(ctx, root, subkey, name, value) != platform::kErrorSuccess) return "";
    return value;
}

WinError RegValueSet(Session& ctx, RegRoot root, std::string_view subkey, std::string_view name,
                     std::int32_t value) {
    // The signed number is stored as its 32-bit pattern: -1 becomes 0xFFFFFFFF.
    return SetCreatingKey(ctx, root, subkey, name,
                          RegData::FromDword(static_cast<std::uint32_t>(value)));
}

WinError RegValueSet(Session& ctx, RegRoot root, std::string_view subkey, std::string_view name,
                     std::string_view value) {
    return SetCreatingKey(ctx, root, subkey, name, RegData::FromString(value));
}

WinError RegValueSetBinary(Session& ctx, RegRoot root, std::string_view subkey,
                           std::string_view name, std::string_view text) {
    std::string bytes = Utf8ToCp1252(text);
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    data.push_back(0);
    // Written straight through SetValue, so a missing key makes the write fail rather than being
    // created.
    return ctx.services.registry.SetValue(root, subkey, name, RegData::FromBinary(std::move(data)));
}

WinError RegValueDelete(Session& ctx, RegRoot root, std::string_view subkey,
                        std::string_view name) {
    // A key that cannot be opened has no value to delete, so that counts as success.
    if (RegKeyExists(ctx, root, subkey) != platform::kErrorSuccess) return platform::kErrorSuccess;
    return ctx.services.registry.DeleteValue(root, subkey, name);
}

WinError RegKeyExists(Session& ctx, RegRoot root, std::string_view subkey) {
    return ctx.services.registry.OpenKey(root, subkey);
}

void ReportRegistryFailure(Session& ctx, std::string_view procedure, std::string_view what,
                           WinError error) {
    // The registry's own explanation, naming file and reason, is preferred; the generic text for
    // the code is the fallback.
    const std::string why = ctx.services.registry.LastErrorText();
    TellOnce(ctx, procedure, static_cast<long>(error), what,
             why.empty() ? platform::WinErrorText(error) : why);
}

bool EndBatchSaved(Session& ctx, platform::Registry::Batch& batch, std::string_view procedure) {
    const WinError error = batch.End();
    if (error == platform::kErrorSuccess) return true;
    // `batch.End()` has already run, so the failure is reported after the batch is closed.
    ReportRegistryFailure(ctx, procedure, "Registry nicht gespeichert", error);
    return false;
}

void ReportUnreadableHives(Session& ctx) {
    // Each unreadable hive text is told at most once per run, under the bad-database code.
    for (const std::string& text : ctx.services.registry.UnreadableHives())
        TellOnce(ctx, "Registry", static_cast<long>(platform::kErrorBadDb), "", text);
}

KeyCreateResult RegKeyCreate(Session& ctx, RegRoot root, std::string_view subkey) {
    bool created = false;
    if (ctx.services.registry.CreateKey(root, subkey, created) != platform::kErrorSuccess)
        return KeyCreateResult::Failed;
    // `created` tells a new key from one that was already there.
    return created ? KeyCreateResult::Created : KeyCreateResult::Existed;
}

std::uint32_t RegKeyCountSubkeys(Session& ctx, RegRoot root, std::string_view subkey) {
    std::uint32_t count = 0;
    // A failed count gives 0, the same as a key with no subkeys.
    if (ctx.services.registry.CountSubkeys(root, subkey, count) != platform::kErrorSuccess)
        return 0;
    return count;
}

std::uint32_t RegKeyCountValues(Session& ctx, RegRoot root, std::string_view subkey) {
    std::uint32_t count = 0;
    if (ctx.services.registry.CountValues(root, subkey, count) != platform::kErrorSuccess) return 0;
    return count;
}

std::optional<RegRoot> RegRootFromName(std::string_view name) {
    struct RootName {
        std::string_view name;
        RegRoot root;
    };
    static constexpr std::array<RootName, 5> kRoots = {{
        {"HKEY_CLASSES_ROOT", RegRoot::ClassesRoot},
        {"HKEY_CURRENT_USER", RegRoot::CurrentUser},
        {"HKEY_LOCAL_MACHINE", RegRoot::LocalMachine},
        {"HKEY_USER", RegRoot::Users},
        {"HKEY_CURRENT_CONFIG", RegRoot::CurrentConfig},
    }};
    // Only the full names match, compared ignoring case; short forms such as "HKCU" give nothing.
    for (const RootName& r : kRoots)
        if (EqualsIgnoreCase(name, r.name)) return r.root;
    return std::nullopt;
}

}  // namespace kw
