#include "cleaners/Steps.h"

#include <algorithm>
#include <map>
#include <optional>

#include "config/RegistryAccess.h"
#include "config/RegistryPathSpec.h"
#include "deletion/DeleteFiles.h"
#include "deletion/FolderSize.h"
#include "session/Session.h"

namespace kw {
namespace {

/// The files a step deleted (in a preview: lists), and in a real run the folder's bytes.
void RunFilesStep(Session& session, const FilesStep& step, StepsOutcome& outcome) {
    const auto deleteOnce = [&] {
        return DeleteFiles(session, {.folder = step.folder,
                                     .fileAgeDays = step.fileAgeDays,
                                     .filter = step.filter,
                                     .withSubfolders = true,
                                     .deleteEmptySubfolders = true,
                                     .excludedFolders = step.excludedFolders});
    };
    if (session.run.preview) {
        outcome.count += deleteOnce();
        return;
    }
    const double before = GetFolderSize(session, step.folder, true);
    outcome.count += deleteOnce();
    outcome.count += deleteOnce();
    const double after = GetFolderSize(session, step.folder, true);
    if (before > after) session.run.bytesTotal += before - after;
    outcome.sizeBefore = (outcome.sizeBefore == kNoSize ? 0 : outcome.sizeBefore) + before;
    outcome.sizeAfter += after;
}

}  // namespace

StepsOutcome RunSteps(Session& session, std::span<const Step> steps) {
    StepsOutcome outcome;
    std::map<int, double> groups;  // entries deleted per order-entry group
    // Registry steps change the hive once, at the end.
    std::optional<platform::Registry::Batch> batch;
    if (std::any_of(steps.begin(), steps.end(),
                    [](const Step& step) { return std::holds_alternative<RegistryStep>(step); }))
        batch.emplace(session.services.registry);
    for (const Step& step : steps) {
        if (const auto* registry = std::get_if<RegistryStep>(&step))
            groups[registry->orderEntryGroup] +=
                DeletePlugInReg(session, registry->spec, registry->keepKey);
        else
            RunFilesStep(session, std::get<FilesStep>(step), outcome);
    }
    // Nothing is deleted until it is saved: a save that fails deleted nothing.
    if (batch && !EndBatchSaved(session, *batch, "DeletePlugInReg")) groups.clear();
    for (const auto& [group, deleted] : groups)
        outcome.count += group != 0 && deleted > 0 ? deleted - 1 : deleted;
    return outcome;
}

}  // namespace kw
