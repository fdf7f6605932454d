/*
 * Carries out the FILE and SEARCHDIR plug-in commands. For FILE, the line's fields decide whether
 * the path names a file or a folder, and one FileStep or FilesStep is built from them and passed
 * to RunSteps; the freed bytes come from the drop in size that RunSteps reports. For SEARCHDIR, a
 * FolderSearch walks the start folder's subfolders recursively and empties every matching folder
 * with DeleteFiles, without descending into it. Both commands read the same subfolder option
 * field, but SEARCHDIR never accepts "SUBFOLDER-".
 */
#include "plugins/PlugInFileCommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cleaners/Steps.h"
#include "deletion/DeleteFiles.h"
#include "deletion/EngineHelpers.h"
#include "deletion/FolderSize.h"
#include "plugins/PlugInLine.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/Split.h"
#include "text/TextCodec.h"
#include "text/Wildcard.h"

namespace kw {
namespace {

// The defaults, also used for any unknown option text, touch only the folder itself and keep the
// start folder.
struct SubfolderOption {
    bool withSubfolders = false;
    bool deleteEmptySubfolders = true;
    bool deleteStartFolder = false;
};

// The option text is compared in any case. "SUBFOLDER-" keeps empty subfolders, but only when
// keepSubfoldersAllowed is true; otherwise it falls back to the defaults, as does any other text.
SubfolderOption ReadSubfolderOption(std::string_view text, bool keepSubfoldersAllowed) {
    const std::string option = UpperCase(text);
    if (option == "SUBFOLDER") return {true, true, false};
    if (option == "SUBFOLDER+") return {true, true, true};
    if (option == "SUBFOLDER-" && keepSubfoldersAllowed) return {true, false, false};
    return {};
}

enum class NamedEntry { None, File, Folder };

// What the path of a FILE line names. A link that leads somewhere stands for what it leads to,
// as an own folder's does: the run of a folder, where the guard of protected folders decides on
// the folder it leads to and the walk never goes through it, so the link itself stays. A link
// that leads nowhere is a file when the line names it alone, without a filter.
NamedEntry KindOfNamedEntry(Session& ctx, const std::string& path, bool withFilter) {
    const std::optional<platform::FindData> entry = ctx.services.files.Stat(path);
    // Nothing at the path makes the FILE line do nothing, and it logs nothing.
    if (!entry) return NamedEntry::None;
    if (entry->IsDirectory()) return NamedEntry::Folder;
    if (entry->kind != platform::EntryKind::Symlink) return NamedEntry::File;
    // A symlink given with a filter is always run as a folder; without a filter, the result of
    // IdentityOf decides.
    return withFilter || ctx.services.files.IdentityOf(path) ? NamedEntry::Folder
                                                             : NamedEntry::File;
}

std::string Replaced(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

}  // namespace

// A list without "|" always passes, even if it starts with ">". For example, "*.tmp|>*.log" has
// one exclusion among two elements and fails, while ">*.a|>*.b" passes.
bool IsValidFilter(std::string_view filter) {
    if (filter.find('|') == std::string_view::npos) return true;
    const std::vector<std::string_view> elements = Split(filter, "|");
    const auto exclusions = std::count_if(elements.begin(), elements.end(),
                                          [](const auto& e) { return e.starts_with('>'); });
    return exclusions == 0 || exclusions == static_cast<std::ptrdiff_t>(elements.size());
}

double DeletePlugInFile(Session& ctx, std::string_view line, double& freed, std::string_view name,
                        std::int16_t fileAgeDays, std::int32_t folderAgeDays) {
    // Reset first, so that every early return leaves freed at 0.
    freed = 0;
    const std::vector<std::string> fields = LineFields(line);
    const std::string path(WithoutTrailingBackslash(Field(fields, 1)));
    Step step;
    // An empty path returns 0 without a log line.
    if (path.empty()) return 0;
    const NamedEntry entry = KindOfNamedEntry(ctx, path, !Field(fields, 2).empty());
    if (entry == NamedEntry::File) {
        step = FileStep{.path = path, .fileAgeDays = fileAgeDays, .folderAgeDays = folderAgeDays};
    } else if (entry == NamedEntry::Folder) {
        // Inside a line, "|" separates fields, so filter elements are written with ":" and are
        // turned into "|" here.
        std::string filter = Replaced(Field(fields, 2), ':', '|');
        if (!IsValidFilter(filter)) {
            WriteErrorLogFile(ctx, "Fehler bei PlugIn: " + std::string(name) +
                                       " - Filterkombination nicht erlaubt");
            return 0;
        }
        // A filter of "*.*" is passed on as an empty filter.
        if (filter == "*.*") filter.clear();
        const SubfolderOption option = ReadSubfolderOption(Field(fields, 3), true);
        step = FilesStep{.folder = path,
                         .filter = filter,
                         .excludedFolders = option.withSubfolders
                                                ? Replaced(Field(fields, 4), '?', '|')
                                                : std::string(),
                         .fileAgeDays = fileAgeDays,
                         .folderAgeDays = folderAgeDays,
                         .withSubfolders = option.withSubfolders,
                         .deleteEmptySubfolders = option.deleteEmptySubfolders,
                         .deleteStartFolder = option.deleteStartFolder};
    } else {
        return 0;
    }
    const StepsOutcome outcome = RunSteps(ctx, {&step, 1});
    // If the size grew during the run, freed stays 0 instead of going negative.
    if (outcome.sizeBefore > outcome.sizeAfter) freed = outcome.sizeBefore - outcome.sizeAfter;
    return outcome.count;
}

namespace {

// The SEARCHDIR walk below one folder.
class FolderSearch {
  public:
    // The pattern is uppercased once, and each subfolder name is uppercased before it is compared,
    // so matching ignores case. freed refers to the caller's total, and each emptied folder adds
    // to it.
    FolderSearch(Session& ctx, std::string pattern, SubfolderOption option, double& freed)
        : ctx_(ctx), pattern_(UpperCase(pattern)), option_(option), freed_(freed) {}

    double Search(const std::string& folder) {
        // Lets the user interface handle pending events at each folder visited during the walk.
        ctx_.services.ui.ProcessPendingEvents();
        double count = 0;
        for (const std::string& subfolder : Subfolders(folder)) {
            const std::string path = BuildPath(folder, subfolder);
            const std::string upper = UpperCase(subfolder);
            // Only subfolders are tested, never the start folder itself. A match is emptied and
            // not searched further; any other folder is searched recursively.
            if (upper == pattern_ || WildcardMatch(upper, pattern_))
                count += Empty(path);
            else
                count += Search(path);
        }
        return count;
    }

  private:
    // Read whole before anything is emptied: the folder changes under the walk.
    std::vector<std::string> Subfolders(const std::string& folder) {
        std::vector<std::string> names;
        platform::WinError error = platform::kErrorSuccess;
        const auto listing = ctx_.services.files.List(folder, platform::FindDetail::Names, error);
        // A folder that cannot be listed yields no subfolders and no error.
        if (!listing) return names;
        platform::FindData entry;
        while (listing->Next(entry))
            if (entry.IsDirectory() && !entry.IsDotEntry()) names.push_back(entry.name);
        return names;
    }

    double Empty(const std::string& folder) {
        // The size is measured with the same subfolder option before and after the deletion, so
        // the two values compare like with like.
        const double before = GetFolderSize(ctx_, folder, option_.withSubfolders);
        // "*.*" takes every file, yet counts as no include filter: a protected folder is refused.
        const double count = DeleteFiles(ctx_, {.folder = folder,
                                                .filter = "*.*",
                                                .withSubfolders = option_.withSubfolders,
                                                .deleteEmptySubfolders = true,
                                                .deleteStartFolder = option_.deleteStartFolder});
        // A folder that was removed entirely counts as size 0 afterwards.
        const double after =
            FolderExists(ctx_, folder) ? GetFolderSize(ctx_, folder, option_.withSubfolders) : 0;
        // A folder that grew meanwhile freed nothing; it does not take from the others.
        freed_ += std::max(0.0, before - after);
        return count;
    }

    Session& ctx_;
    std::string pattern_;
    SubfolderOption option_;
    double& freed_;
};

}  // namespace

double DeletePlugInSearchDir(Session& ctx, std::string_view line, double& freed) {
    const std::vector<std::string> fields = LineFields(line);
    // LineFields gives no fields only for an empty line.
    if (fields.empty()) return 0;
    const std::string start(WithoutTrailingBackslash(Field(fields, 1)));
    if (start.empty()) {
        WriteErrorLogFile(ctx,
                          "Info SearchDir: fehlende Angabe des Suchpfades - Befehl nicht "
                          "ausgeführt");
        return 0;
    }
    // Unlike FILE, freed is not reset here; the freed bytes are added to what it already holds.
    FolderSearch search(ctx, std::string(Field(fields, 2)),
                        ReadSubfolderOption(Field(fields, 3), false), freed);
    return search.Search(start);
}

}  // namespace kw
