#include "config/ConfigExport.h"

#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/IniLines.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

// "UseIni" chooses the store on each side; copying it would flip the other side's choice.
bool IsStoreChoice(std::string_view name) { return EqualsIgnoreCase(name, "UseIni"); }

const std::string kSettingsKey = "Software\\" + std::string(kSection);

}  // namespace

void ExportConfigToIni(Session& ctx) {
    ctx.store.iniMode = true;
    GetConfig(ctx, kSection, "UseIni");
    // Without a file every SetConfig below would fall back to the registry, copying the
    // settings onto themselves and switching the store for good.
    if (!FileExists(ctx, ConfigIniPath(ctx))) {
        ctx.store.iniMode = false;
        return;
    }
    SetConfig(ctx, kSection, "UseIni", std::int32_t{0});
    ctx.store.iniMode = false;

    platform::Registry& registry = ctx.services.registry;
    if (registry.OpenKey(platform::RegRoot::CurrentUser, kSettingsKey) != platform::kErrorSuccess)
        return;
    std::string name;
    for (std::uint32_t index = 0; registry.EnumValue(platform::RegRoot::CurrentUser, kSettingsKey,
                                                     index, name) == platform::kErrorSuccess;
         ++index) {
        if (name.empty() || IsStoreChoice(name)) continue;
        std::string value = GetConfig(ctx, kSection, name);
        ctx.store.iniMode = true;
        SetConfig(ctx, kSection, name, value);
        ctx.store.iniMode = false;
    }
    ctx.report.SetText(ctx.language.Message(msg::kExportedToIni));
}

void ExportConfigToRegistry(Session& ctx) {
    ctx.store.iniMode = true;
    const std::string path = ConfigIniPath(ctx);
    platform::Registry::Batch batch(ctx.services.registry);
    for (const std::string& line : ReadIniSection(ctx, path, kSection)) {
        std::string_view name, rest;
        // A line without "=" names no setting.
        if (!SplitKeyLine(line, name, rest) || name.empty() || IsStoreChoice(name)) continue;
        std::string value = GetConfig(ctx, kSection, name, true);
        ctx.store.iniMode = false;
        SetConfig(ctx, kSection, name, value);
        ctx.store.iniMode = true;
    }
    ctx.report.SetText(ctx.language.Message(msg::kExportedToRegistry));
}

}  // namespace kw
