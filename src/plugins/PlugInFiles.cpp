/*
 * Finds the plug-in files, reads a plug-in's section from the own file and then from the shipped
 * one, looks up keys and descriptions in it, and converts between plug-in names and box captions.
 * Files are opened only through MapPlugInFile, so a file that does not fit is skipped everywhere.
 * Error lines are written once per run through the set ctx.run.told.
 */
#include "plugins/PlugInFiles.h"

#include <memory>

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/IniLines.h"
#include "config/PlugInFileLimit.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/Replace.h"
#include "text/Trim.h"

namespace kw {
namespace {

std::string InFolder(std::string folder, std::string_view name) {
    // One trailing backslash is dropped so that the joined path has a single separator; an empty
    // folder yields "\name".
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder + "\\" + std::string(name);
}

// A line of the error log, written once per run.
void LogOnce(Session& ctx, const std::string& text) {
    // insert().second is true only for text not yet told in this run.
    if (ctx.run.told.insert(text).second) WriteErrorLogFile(ctx, text);
}

// The trimmed lines of every section named `name`, within the limits of a plug-in.
std::vector<std::string> SectionLines(Session& ctx, std::string_view fileBytes,
                                      std::string_view name) {
    const IniLines ini = IniLines::Parse(fileBytes);
    std::vector<std::string> lines;
    bool inSection = false;
    for (std::size_t i = 0; i < ini.Count(); ++i) {
        // Corrupt lines are skipped and do not end the current section.
        if (ini.IsCorrupt(i)) continue;
        const std::string text = ini.Text(i);
        if (IsAnySectionHeader(text)) {
            // Every header sets the flag again, so the lines of several sections with the same
            // name are gathered together.
            inSection = IsSectionHeader(text, name);
            continue;
        }
        const std::string_view line = Trim(text);
        if (!inSection || line.empty()) continue;
        // An overlong line is skipped, and the log line quotes only its first 40 characters.
        if (line.size() > kPlugInLineLimit) {
            LogOnce(ctx, "Fehler bei PlugIn: " + std::string(name) + " - Zeile mit " +
                             std::to_string(line.size()) + " Zeichen (höchstens " +
                             std::to_string(kPlugInLineLimit) +
                             ") ausgelassen: " + std::string(line.substr(0, 40)) + "...");
            continue;
        }
        // The limit is checked before a line is added, so a section with exactly the limit's
        // number of lines logs nothing; the next non-empty line logs once and stops the reading.
        if (lines.size() == kPlugInSectionLineLimit) {
            LogOnce(ctx, "Fehler bei PlugIn: " + std::string(name) + " - mehr als " +
                             std::to_string(kPlugInSectionLineLimit) +
                             " Zeilen: die übrigen ausgelassen");
            break;
        }
        lines.emplace_back(line);
    }
    return lines;
}

std::string LanguageDescription(Session& ctx, std::string_view file, std::string_view name) {
    std::string text;
    if (!PlugInFileFits(ctx, file)) return text;
    // For a language other than the built-in one, Info_en is read first, and Info is used when it
    // is empty.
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
    // This tests the default own file name, not the OwnPluginIni setting that OwnPlugInFile reads.
    return FileExists(ctx, ShippedPlugInFile(ctx)) ||
           FileExists(ctx, InFolder(ctx.programFolder, kOwnPlugInFileName));
}

bool PlugInFileFits(Session& ctx, std::string_view path) {
    return MapPlugInFile(ctx, path) != nullptr;
}

PlugInSection FindPlugInSection(Session& ctx, std::string_view name) {
    PlugInSection section;
    // The own file comes first. A file that maps but has no lines for the plug-in still overwrites
    // section, so when both files map but neither defines the plug-in, file holds the shipped
    // file's path and lines stays empty.
    for (std::string file : {OwnPlugInFile(ctx), ShippedPlugInFile(ctx)}) {
        const std::unique_ptr<platform::MappedFile> bytes = MapPlugInFile(ctx, file);
        if (!bytes) continue;
        section = {std::move(file), SectionLines(ctx, bytes->Contents(), name)};
        if (!section.lines.empty()) break;
    }
    return section;
}

std::string SectionValue(const PlugInSection& section, std::string_view key) {
    for (const std::string& line : section.lines)
        if (std::optional<std::string> value = IniLineValue(line, key)) return std::move(*value);
    return "";
}

std::string PlugInDescription(Session& ctx, std::string_view file, std::string_view name,
                              DescriptionSource source) {
    std::string text = LanguageDescription(ctx, file, name);
    // The shipped file is tried only when the given file and language yield no text.
    if (text.empty() && source == DescriptionSource::ShippedFallback)
        text = LanguageDescription(ctx, ShippedPlugInFile(ctx), name);
    return text;
}

// For example, "Cache & Temp" becomes "Cache && Temp"; an "&" without spaces around it is left
// alone.
std::string CaptionOfPlugIn(std::string_view name) { return Replaced(name, " & ", " && "); }

std::string PlugInOfCaption(std::string_view caption) { return Replaced(caption, " && ", " & "); }

}  // namespace kw
