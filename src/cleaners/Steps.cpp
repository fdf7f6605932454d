#include "cleaners/Steps.h"

#include <algorithm>
#include <optional>

#include "cleaners/TextCuts.h"
#include "config/RegistryAccess.h"
#include "config/RegistryPathSpec.h"
#include "deletion/DeleteFiles.h"
#include "deletion/DeletionMethods.h"
#include "deletion/FolderSize.h"
#include "session/FileHelpers.h"
#include "session/Session.h"

namespace kw {
namespace {

// A preview frees nothing and shows no size column.
void AddSizes(Session& session, double before, double after, StepsOutcome& outcome) {
    if (session.run.preview) return;
    if (before > after) session.run.bytesTotal += before - after;
    outcome.sizeBefore = (outcome.sizeBefore == kNoSize ? 0 : outcome.sizeBefore) + before;
    outcome.sizeAfter += after;
}

/// The files a step deleted (in a preview: lists), and in a real run the folder's bytes.
void RunFilesStep(Session& session, const FilesStep& step, StepsOutcome& outcome) {
    // Measuring a protected folder that will be refused would cost a walk of it; the action
    // still shows its size column, with nothing freed.
    if (!PassesSystemFolderGuard(session, step.folder, step.filter)) {
        AddSizes(session, 0, 0, outcome);
        return;
    }
    const auto deleteOnce = [&](DeletionTally* tally) {
        return DeleteFiles(session,
                           {.folder = step.folder,
                            .fileAgeDays = step.fileAgeDays,
                            .filter = step.filter,
                            .withSubfolders = step.withSubfolders,
                            .deleteEmptySubfolders = step.deleteEmptySubfolders,
                            .deleteStartFolder = step.deleteStartFolder,
                            .excludedFolders = step.excludedFolders,
                            .folderAgeDays = step.folderAgeDays},
                           tally);
    };
    if (session.run.preview) {
        outcome.count += deleteOnce(nullptr);
        return;
    }
    // The deletion walk measures what it finds and frees: the size after is the size before
    // less what went.
    DeletionTally tally;
    outcome.count += deleteOnce(&tally);
    // A second pass takes what the first had to leave (a file let go of since); a folder the
    // first pass removed whole is not looked for again.
    tally.measureBefore = false;
    if (tally.leftSomething && (!step.deleteStartFolder || FolderExists(session, step.folder)))
        outcome.count += deleteOnce(&tally);
    AddSizes(session, tally.bytesBefore, tally.bytesBefore - tally.bytesFreed, outcome);
}

/// One file by its exact name: as a filter of its folder, the name's wildcard characters would
/// take other files along, and on the host so would names that differ from it only in case.
void RunFileStep(Session& session, const FileStep& step, StepsOutcome& outcome) {
    const std::string_view path = step.path;
    const std::size_t cut = path.rfind('\\');
    const std::string_view folder = cut == std::string_view::npos ? "" : path.substr(0, cut);
    if (step.folderAgeDays != 0 && AgeInDays(session, folder) < step.folderAgeDays) return;
    if (step.fileAgeDays != 0 && AgeInDays(session, path) < step.fileAgeDays) return;
    const auto info = session.services.files.Stat(path);
    if (!info || !KillFile(session, path)) return;
    ++outcome.count;
    AddSizes(session, static_cast<double>(info->size), 0, outcome);
}

}  // namespace

StepsOutcome RunSteps(Session& session, std::span<const Step> steps) {
    StepsOutcome outcome;
    double registryCount = 0;
    // Registry steps change the hive once, at the end.
    std::optional<platform::Registry::Batch> batch;
    if (std::any_of(steps.begin(), steps.end(),
                    [](const Step& step) { return std::holds_alternative<RegistryStep>(step); }))
        batch.emplace(session.services.registry);
    for (const Step& step : steps) {
        if (const auto* registry = std::get_if<RegistryStep>(&step))
            registryCount += DeleteRegistryList(
                session, registry->spec,
                {.keepKey = registry->keepKey, .orderValue = registry->orderValue});
        else if (const auto* files = std::get_if<FilesStep>(&step))
            RunFilesStep(session, *files, outcome);
        else if (const auto* file = std::get_if<FileStep>(&step))
            RunFileStep(session, *file, outcome);
        else if (const auto* cut = std::get_if<TextCutStep>(&step))
            outcome.count += CutText(session, *cut, outcome.removed);
        else
            outcome.count += EmptyXmlElement(session, std::get<XmlStep>(step), outcome.removed);
    }
    // Nothing is deleted until it is saved: a save that fails deleted nothing.
    if (batch && EndBatchSaved(session, *batch, "DeletePlugInReg")) outcome.count += registryCount;
    return outcome;
}

}  // namespace kw
