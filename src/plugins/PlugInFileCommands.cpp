#include "plugins/PlugInFileCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "deletion/DeleteFiles.h"
#include "deletion/DeletionMethods.h"
#include "deletion/EngineHelpers.h"
#include "deletion/FolderSize.h"
#include "plugins/PlugInLine.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"
#include "text/Wildcard.h"

namespace kw {
namespace {

struct SubfolderOption {
    bool withSubfolders = false;
    bool deleteEmptySubfolders = true;
    bool deleteStartFolder = false;
};

SubfolderOption ReadSubfolderOption(std::string_view text, bool keepSubfoldersAllowed) {
    const std::string option = UpperCase(text);
    if (option == "SUBFOLDER") return {true, true, false};
    if (option == "SUBFOLDER+") return {true, true, true};
    if (option == "SUBFOLDER-" && keepSubfoldersAllowed) return {true, false, false};
    return {};
}

std::string Replaced(std::string_view text, char from, char to) {
    std::string out(text);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

std::string_view FolderOfFile(std::string_view path) {
    const std::size_t backslash = path.rfind('\\');
    return backslash == std::string_view::npos ? std::string_view() : path.substr(0, backslash);
}

// As a filter of its folder the file's name would also take files whose names its wildcard
// characters match, and on the host the names that differ from it only in case: the file
// alone goes, by the same rules of age and method.
double DeleteSingleFile(Session& ctx, const std::string& path, double& freed,
                        std::int16_t fileAgeDays, std::int32_t folderAgeDays) {
    if (folderAgeDays != 0 && AgeInDays(ctx, FolderOfFile(path)) < folderAgeDays) return 0;
    if (fileAgeDays != 0 && AgeInDays(ctx, path) < fileAgeDays) return 0;
    const auto info = ctx.services.files.Stat(path);
    if (!info || !KillFile(ctx, path)) return 0;
    if (!ctx.run.preview) {
        freed = static_cast<double>(info->size);
        ctx.run.bytesTotal += freed;
    }
    return 1;
}

}  // namespace

bool IsValidFilter(std::string_view filter) {
    if (filter.find('|') == std::string_view::npos) return true;
    const std::vector<std::string> elements = SplitAtBars(filter);
    const auto exclusions = std::count_if(elements.begin(), elements.end(),
                                          [](const auto& e) { return e.starts_with('>'); });
    return exclusions == 0 || exclusions == static_cast<std::ptrdiff_t>(elements.size());
}

double DeletePlugInFile(Session& ctx, std::string_view line, double& freed, std::string_view name,
                        std::int16_t fileAgeDays, std::int32_t folderAgeDays) {
    freed = 0;
    const std::vector<std::string> fields = LineFields(line);
    if (fields.empty()) return 0;
    const std::string folder(WithoutTrailingBackslash(Field(fields, 1)));
    if (folder.empty()) return 0;
    if (FileExists(ctx, folder))
        return DeleteSingleFile(ctx, folder, freed, fileAgeDays, folderAgeDays);
    if (!FolderExists(ctx, folder)) return 0;

    const SubfolderOption option = ReadSubfolderOption(Field(fields, 3), true);
    const std::string excluded =
        option.withSubfolders ? Replaced(Field(fields, 4), '?', '|') : std::string();
    std::string filter = Replaced(Field(fields, 2), ':', '|');
    if (!IsValidFilter(filter)) {
        WriteErrorLogFile(
            ctx, "Fehler bei PlugIn: " + std::string(name) + " - Filterkombination nicht erlaubt");
        return 0;
    }
    if (filter == "*.*") filter.clear();
    if (!PassesSystemFolderGuard(ctx, folder, filter)) return 0;

    const double before = GetFolderSize(ctx, folder, option.withSubfolders);
    const auto deleteFiles = [&] {
        return DeleteFiles(ctx, folder, fileAgeDays, filter, option.withSubfolders,
                           option.deleteEmptySubfolders, option.deleteStartFolder, excluded,
                           folderAgeDays);
    };
    double count = deleteFiles();
    // A second pass takes what the first could not (a file freed meanwhile); a folder removed
    // whole by the first pass is not looked for again.
    if (!ctx.run.preview && FolderExists(ctx, folder)) count += deleteFiles();
    const double after =
        FolderExists(ctx, folder) ? GetFolderSize(ctx, folder, option.withSubfolders) : 0;
    if (before - after > 0) {
        freed = before - after;
        ctx.run.bytesTotal += freed;
    }
    return count;
}

namespace {

// The SEARCHDIR walk below one folder.
class FolderSearch {
  public:
    FolderSearch(Session& ctx, std::string pattern, SubfolderOption option, double& freed)
        : ctx_(ctx), pattern_(UpperCase(pattern)), option_(option), freed_(freed) {}

    double Search(const std::string& folder) {
        ctx_.services.ui.ProcessPendingEvents();
        double count = 0;
        for (const std::string& subfolder : Subfolders(folder)) {
            const std::string path = BuildPath(folder, subfolder);
            const std::string upper = UpperCase(subfolder);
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
        if (!listing) return names;
        platform::FindData entry;
        while (listing->Next(entry))
            if (entry.IsDirectory() && !entry.IsDotEntry()) names.push_back(entry.name);
        return names;
    }

    double Empty(const std::string& folder) {
        const double before = GetFolderSize(ctx_, folder, option_.withSubfolders);
        const double count = DeleteFiles(ctx_, folder, 0, "*.*", option_.withSubfolders, true,
                                         option_.deleteStartFolder, "", 0);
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
    if (fields.empty()) return 0;
    const std::string start(WithoutTrailingBackslash(Field(fields, 1)));
    if (start.empty()) {
        WriteErrorLogFile(ctx,
                          "Info SearchDir: fehlende Angabe des Suchpfades - Befehl nicht "
                          "ausgeführt");
        return 0;
    }
    FolderSearch search(ctx, std::string(Field(fields, 2)),
                        ReadSubfolderOption(Field(fields, 3), false), freed);
    return search.Search(start);
}

}  // namespace kw
