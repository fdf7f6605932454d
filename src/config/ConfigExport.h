#pragma once
// The two menu commands that copy all settings from one store into the other.

namespace kw {

struct Session;

/// "Einstellungen in Ini exportieren": copies every value of HKCU\Software\Kehrwisch into the
/// INI file (which gets "UseIni=0", so the registry stays in use) and confirms with message 354.
/// Does nothing when the registry key cannot be opened.
void ExportConfigToIni(Session& ctx);

/// "Einstellungen in Registry exportieren": copies every setting of the INI file's section into
/// the registry (an empty value deletes the registry value) and confirms with message 375; the
/// program goes on with the INI file.
void ExportConfigToRegistry(Session& ctx);

}  // namespace kw
