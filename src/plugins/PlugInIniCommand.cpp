/*
 * Carries out the INIFILE plug-in command. The target file is read whole and parsed into IniLines,
 * and an IniSectionCutter walks every section with the given name. In whole-section mode it takes
 * every line; otherwise it takes the keys that match the pattern, collecting line indices to erase
 * or replacing values. The file is rewritten with RewriteFile only when its bytes changed, and a
 * failed write resets both the count and removed to 0. removed counts characters as an 8-bit file
 * stores them.
 */
#include "plugins/PlugInIniCommand.h"

#include <optional>
#include <string>
#include <vector>

#include "cleaners/FileText.h"
#include "cleaners/RewriteFile.h"
#include "config/IniLines.h"
#include "plugins/PlugInLine.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"
#include "text/Trim.h"
#include "text/Wildcard.h"

namespace kw {
namespace {

// Characters as an 8-bit file holds them.
double CharacterCount(std::string_view text) {
    // Converting to CP1252 makes each character count as one, matching its length in a single-byte
    // file.
    return static_cast<double>(Utf8ToCp1252(text).size());
}

bool MeansWholeSection(std::string_view pattern) {
    pattern = Trim(pattern);
    // The pattern is trimmed first, so a pattern of only spaces also means the whole section.
    return pattern.empty() || pattern == "*" || pattern == "*.*";
}

struct IniCut {
    std::string path, section, pattern;
    bool deleteKeys = false;
};

// Walks the lines of the sections named `section` and changes them in `ini`; returns the count.
class IniSectionCutter {
  public:
    IniSectionCutter(Session& ctx, const IniCut& cut, double& removed)
        : ctx_(ctx), cut_(cut), removed_(removed) {}

    double Cut(IniLines& ini) {
        const bool wholeSection = MeansWholeSection(cut_.pattern);
        double count = 0;
        bool inSection = false;
        std::vector<std::size_t> sectionLines;
        for (std::size_t i = 0; i < ini.Count(); ++i) {
            if (ini.IsCorrupt(i)) {
                // Corrupt lines inside the section are erased with a whole section but are never
                // counted.
                if (inSection) sectionLines.push_back(i);
                continue;
            }
            const std::string text = ini.Text(i);
            if (IsAnySectionHeader(text)) {
                inSection = IsSectionHeader(text, cut_.section);
                // In whole-section mode, the header line itself is erased as well.
                if (inSection && wholeSection) sectionLines.push_back(i);
                continue;
            }
            if (!inSection) continue;
            // Blank lines are erased with the section but are not counted.
            if (wholeSection) sectionLines.push_back(i);
            const std::string_view line = Trim(text);
            if (line.empty()) continue;
            if (wholeSection)
                count += TakeLine(line);
            else
                count += TakeValue(ini, i, line);
        }
        // The section name plus 2 for its brackets is added, but only when some line was counted;
        // for example, "[Recent]" adds 8.
        if (wholeSection && count > 0) removed_ += CharacterCount(cut_.section) + 2;
        // In a preview, nothing is erased, and the taken lines are listed instead.
        if (wholeSection && !ctx_.run.preview)
            erased_.insert(erased_.end(), sectionLines.begin(), sectionLines.end());
        // In key mode, erased_ holds only the lines chosen by DELETEKEY, and it stays empty in a
        // preview.
        ini.Erase(std::move(erased_));
        return count;
    }

  private:
    void List(std::string_view line) {
        ctx_.preview.Add("INI:" + cut_.path + " [" + cut_.section + "] " + std::string(line));
    }

    double TakeLine(std::string_view line) {
        removed_ += CharacterCount(line);
        if (ctx_.run.preview) List(line);
        return 1;
    }

    double TakeValue(IniLines& ini, std::size_t index, std::string_view line) {
        const std::size_t equals = line.find('=');
        const std::string_view key = equals == std::string_view::npos ? "" : line.substr(0, equals);
        // The key is not trimmed, so "key =v" has the key "key ". A line without "=" has an empty
        // key.
        if (!WildcardMatch(key, cut_.pattern) && key != cut_.pattern) return 0;
        const std::string_view value =
            equals == std::string_view::npos ? "" : line.substr(equals + 1);
        removed_ += CharacterCount(value);
        if (ctx_.run.preview) {
            if (!value.empty()) List(line);
        } else if (cut_.deleteKeys) {
            erased_.push_back(index);
        } else if (!value.empty()) {
            // The key stays in the file with an empty value.
            ini.Replace(index, std::string(key) + "=");
        }
        return value.empty() ? 0 : 1;
    }

    Session& ctx_;
    const IniCut& cut_;
    double& removed_;
    std::vector<std::size_t> erased_;
};

}  // namespace

double DeletePlugInIni(Session& ctx, std::string_view line, double& removed) {
    removed = 0;
    const std::vector<std::string> fields = LineFields(line);
    if (fields.empty()) return 0;
    // DELETEKEY is recognised in any case; any other fourth field only clears values.
    IniCut cut{std::string(Field(fields, 1)), std::string(Field(fields, 2)),
               std::string(Field(fields, 3)), UpperCase(Field(fields, 4)) == "DELETEKEY"};
    if (!FileExists(ctx, cut.path)) {
        WriteErrorLogFile(ctx, "Fehler bei Ini-Plugin - Datei: " + cut.path + " nicht gefunden");
        return 0;
    }
    platform::WinError error = platform::kErrorSuccess;
    const std::optional<std::string> bytes = ctx.services.files.ReadFile(cut.path, error);
    if (!bytes) {
        TellFileFailure(ctx, "Ini-Plugin", "Fehler beim Lesen der Datei", cut.path, error);
        return 0;
    }
    IniLines ini = IniLines::Parse(*bytes);
    const double count = IniSectionCutter(ctx, cut, removed).Cut(ini);
    const std::string changed = ini.Bytes();
    // Unchanged bytes, including after any preview, mean the file is not written.
    if (changed == *bytes) return count;
    error = RewriteFile(ctx, cut.path, changed);
    if (error == platform::kErrorSuccess) return count;
    // Nothing was taken out when the file could not be written.
    TellFileFailure(ctx, "Ini-Plugin", "Fehler beim Schreiben der Datei", cut.path, error);
    removed = 0;
    return 0;
}

}  // namespace kw
