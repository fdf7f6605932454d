#pragma once
// Where plug-ins are defined: the shipped plug-in file and the user's own one, both in the
// program's folder; which file defines a plug-in; its description in the chosen language.
// File names are matched without regard to case (the path map finds "kehrwischplugins.ini").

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

struct PlugInSection {
    std::string file;                ///< the plug-in file that defines the plug-in
    std::vector<std::string> lines;  ///< key=value lines in file order; empty: found nowhere
};
/// The section of a plug-in: from the own file, else (missing or without lines) from the
/// shipped one.
PlugInSection FindPlugInSection(Session& ctx, std::string_view name);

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
