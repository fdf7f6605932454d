#include "plugins/PlugInFiles.h"

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/Replace.h"

namespace kw {
namespace {

std::string InFolder(std::string folder, std::string_view name) {
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder + "\\" + std::string(name);
}

std::string LanguageDescription(Session& ctx, std::string_view file, std::string_view name) {
    std::string text;
    if (!ctx.language.IsBuiltIn()) text = ReadIniValue(ctx, file, name, "Info_en");
    if (text.empty()) text = ReadIniValue(ctx, file, name, "Info");
    return text;
}

}  // namespace

std::string ShippedPlugInFile(Session& ctx) {
    return InFolder(ctx.dataFolder, kShippedPlugInFileName);
}

std::string OwnPlugInFile(Session& ctx) {
    const std::string setting = GetConfig(ctx, kSection, "OwnPluginIni", true);
    return InFolder(ctx.programFolder, setting.empty() ? kOwnPlugInFileName : setting);
}

bool AnyPlugInFileExists(Session& ctx) {
    return FileExists(ctx, ShippedPlugInFile(ctx)) ||
           FileExists(ctx, InFolder(ctx.programFolder, kOwnPlugInFileName));
}

PlugInSection FindPlugInSection(Session& ctx, std::string_view name) {
    PlugInSection section{OwnPlugInFile(ctx), {}};
    section.lines = ReadIniSection(ctx, section.file, name);
    if (section.lines.empty()) {
        section.file = ShippedPlugInFile(ctx);
        section.lines = ReadIniSection(ctx, section.file, name);
    }
    return section;
}

std::string PlugInDescription(Session& ctx, std::string_view file, std::string_view name,
                              DescriptionSource source) {
    std::string text = LanguageDescription(ctx, file, name);
    if (text.empty() && source == DescriptionSource::ShippedFallback)
        text = LanguageDescription(ctx, ShippedPlugInFile(ctx), name);
    return text;
}

std::string CaptionOfPlugIn(std::string_view name) { return Replaced(name, " & ", " && "); }

std::string PlugInOfCaption(std::string_view caption) { return Replaced(caption, " && ", " & "); }

}  // namespace kw
