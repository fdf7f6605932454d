#pragma once
// Where plug-ins are defined: the shipped plug-in file and the user's own one, both in the
// program's folder; which file defines a plug-in; its description in the chosen language.
// File names are matched without regard to case (the path map finds "kehrwischplugins.ini").

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

inline constexpr std::string_view kShippedPlugInFileName = "KehrwischPlugIns.ini";
inline constexpr std::string_view kOwnPlugInFileName = "OwnPlugins.ini";
/// The reserved section of a plug-in file that holds its "Build" number.
inline constexpr std::string_view kVersionSection = "Versionsinfo";

/// The shipped "KehrwischPlugIns.ini" of the data folder.
std::string ShippedPlugInFile(Session& ctx);
/// The own plug-in file: the setting `OwnPluginIni` taken relative to the program's folder
/// (read without creating a missing settings file), else "OwnPlugins.ini".
std::string OwnPlugInFile(Session& ctx);
/// Whether the shipped plug-in file or "OwnPlugIns.ini" of the program's folder exists.
bool AnyPlugInFileExists(Session& ctx);

/// The longest line of a plug-in section, as read and after its variables are replaced.
inline constexpr std::size_t kPlugInLineLimit = 32 * 1024;
/// The most lines of one plug-in section that are run.
inline constexpr std::size_t kPlugInSectionLineLimit = 100'000;

/// Whether a plug-in file may be read: false when it is larger than the setting
/// "MaxPlugInFileMB" allows (told once per run in the error log with its path; nothing of it is
/// read) and when it cannot be opened.
bool PlugInFileFits(Session& ctx, std::string_view path);

struct PlugInSection {
    std::string file;                ///< the plug-in file that defines the plug-in
    std::vector<std::string> lines;  ///< key=value lines in file order; empty: found nowhere
};
/// The section of a plug-in: from the own file, else (missing or without lines) from the
/// shipped one. Read whole, each line trimmed; a line longer than kPlugInLineLimit and the lines
/// beyond kPlugInSectionLineLimit are left out, each told in the error log with the plug-in's
/// name. A file that does not fit (PlugInFileFits) defines nothing.
PlugInSection FindPlugInSection(Session& ctx, std::string_view name);

/// The value of the plug-in's key (the first of that name, any case) as `ReadIniValue` gives
/// it; "" when there is none.
std::string SectionValue(const PlugInSection& section, std::string_view key);

enum class DescriptionSource { FileOnly, ShippedFallback };
/// The description for the chosen language: `Info_en` unless the language is German, then
/// `Info`; with `ShippedFallback`, the shipped file's when this file gives none.
std::string PlugInDescription(Session& ctx, std::string_view file, std::string_view name,
                              DescriptionSource source = DescriptionSource::ShippedFallback);

/// A plug-in name as a box caption shows it: " & " doubled (a single "&" marks an access key).
std::string CaptionOfPlugIn(std::string_view name);
/// The plug-in name a caption stands for: " && " back to " & ".
std::string PlugInOfCaption(std::string_view caption);

}  // namespace kw
