#include "config/ConfigStore.h"

#include <optional>

#include "config/IniFile.h"
#include "config/IniLines.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "session/ErrorBox.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/LeadingNumber.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

std::string SettingsKey(std::string_view section) { return "Software\\" + std::string(section); }

// The configuration reader: the first line anywhere in the file whose trimmed key equals `key`
// exactly; its value without any double quotes, trimmed.
std::string FindConfigValue(std::string_view fileBytes, std::string_view key) {
    IniLines ini = IniLines::Parse(fileBytes);
    for (std::size_t i = 0; i < ini.Count(); ++i) {
        if (ini.IsCorrupt(i)) continue;
        std::string text = ini.Text(i);
        std::string_view lineKey, lineValue;
        if (!SplitKeyLine(text, lineKey, lineValue) || lineKey != key) continue;
        std::string value;
        for (char c : lineValue)
            if (c != '"') value += c;
        return std::string(Trim(value));
    }
    return "";
}

// An INI file that cannot be used (a folder, a FIFO, a device, no read right) is told once, with
// its path: every setting read from it would tell the same again.
void TellUnusableIni(Session& ctx, const std::string& path, platform::WinError error) {
    if (ctx.store.unusableIniTold == path) return;
    ctx.store.unusableIniTold = path;
    const std::string text = path + ": " + platform::WinErrorText(error);
    WriteErrorLogFile(ctx, "Fehler bei GetConfig - " + text);
    ShowErrorBox(ctx, "GetConfig", static_cast<long>(error), text);
}

std::string GetIniSetting(Session& ctx, std::string_view section, std::string_view key,
                          bool noCreate) {
    const std::string path = ConfigIniPath(ctx);
    platform::FileSystem& files = ctx.services.files;
    if (!FileExists(ctx, path)) {
        if (noCreate) return "";
        platform::WinError error =
            files.WriteFileAtomic(path, "[" + std::string(section) + "]\r\n");
        if (error)
            TellUnusableIni(ctx, path, error);
        else
            WriteErrorLogFile(ctx, path + " angelegt");
        return "";
    }
    platform::WinError error = platform::kErrorSuccess;
    std::optional<std::string> bytes = files.ReadFile(path, error);
    if (!bytes) {
        TellUnusableIni(ctx, path, error);
        return "";
    }
    return FindConfigValue(*bytes, key);
}

// A value for SetConfig: a text (REG_SZ) or a number (REG_DWORD).
struct SettingValue {
    std::string_view text;
    std::optional<std::int32_t> number;
    std::string AsText() const { return number ? std::to_string(*number) : std::string(text); }
};

long SetRegistrySetting(Session& ctx, std::string_view section, std::string_view key,
                        const SettingValue& value) {
    const std::string subkey = SettingsKey(section);
    platform::WinError status;
    if (value.number) {
        status = RegValueSet(ctx, RegRoot::CurrentUser, subkey, key, *value.number);
    } else if (value.text.empty()) {
        status = RegValueDelete(ctx, RegRoot::CurrentUser, subkey, key);
        if (status == platform::kErrorFileNotFound) status = platform::kErrorSuccess;
    } else {
        status = RegValueSet(ctx, RegRoot::CurrentUser, subkey, key, value.text);
    }
    if (status == platform::kErrorSuccess) return 0;
    // A refused write (for instance while Wine holds the prefix) must not pass for a saved
    // setting.
    std::string why = ctx.services.registry.LastErrorText();
    if (why.empty()) why = platform::WinErrorText(status);
    WriteErrorLogFile(ctx,
                      "Fehler bei SetConfig - Fehler: " + std::to_string(status) + " - " + why);
    return static_cast<long>(status);
}

long SetSetting(Session& ctx, std::string_view section, std::string_view key,
                const SettingValue& value) {
    if (ctx.store.iniMode) {
        const std::string path = ConfigIniPath(ctx);
        if (FileExists(ctx, path)) return INISetValue(ctx, path, section, key, value.AsText());
        // The file went away while the program ran: the registry takes over for good.
        ctx.store.iniMode = false;
        WriteErrorLogFile(ctx, path + " nicht gefunden");
    }
    return SetRegistrySetting(ctx, section, key, value);
}

}  // namespace

std::string ConfigIniPath(Session& ctx) {
    const std::string& name = ctx.store.iniFileName;
    if (name.find('\\') != std::string::npos) return name;
    if (UpperCase(ctx.commandLine).find("/APPDATA") != std::string::npos) {
        std::string appData = GetSpecialFolder(ctx, "AppData");
        // Without an AppData folder "\Kehrwisch" would land in the root of the current drive.
        if (!appData.empty()) {
            std::string folder = BuildPath(appData, "Kehrwisch");
            // A folder that cannot be made shows as the failure of the first write to the file.
            if (!FolderExists(ctx, folder))
                static_cast<void>(ctx.services.files.CreateDirectory(folder));
            return BuildPath(folder, name);
        }
    }
    return BuildPath(ctx.programFolder, name);
}

std::string GetConfig(Session& ctx, std::string_view section, std::string_view key, bool noCreate) {
    if (ctx.store.iniMode) return GetIniSetting(ctx, section, key, noCreate);
    return RegValueText(ctx, RegRoot::CurrentUser, SettingsKey(section), key);
}

long SetConfig(Session& ctx, std::string_view section, std::string_view key,
               std::string_view value) {
    return SetSetting(ctx, section, key, SettingValue{value, std::nullopt});
}

long SetConfig(Session& ctx, std::string_view section, std::string_view key, std::int32_t value) {
    return SetSetting(ctx, section, key, SettingValue{{}, value});
}

long GetConfigNumber(Session& ctx, std::string_view key) {
    return NumberOfText(GetConfig(ctx, kSection, key));
}

long NumberOfText(std::string_view text) { return LeadingNumber(text); }

bool GetConfigFlag(Session& ctx, std::string_view key) {
    return GetConfig(ctx, kSection, key) == "1";
}

}  // namespace kw
