#include "cleaners/Steps.h"

#include <algorithm>
#include <optional>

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
    const double before = GetFolderSize(session, step.folder, true);
    outcome.count += deleteOnce();
    // The second pass takes what the first could not delete; a preview deletes nothing, so it
    // would only list the same files once more.
    if (!session.run.preview) outcome.count += deleteOnce();
    const double after = GetFolderSize(session, step.folder, true);
    if (before > after) session.run.bytesTotal += before - after;
    outcome.sizeBefore = (outcome.sizeBefore == kNoSize ? 0 : outcome.sizeBefore) + before;
    outcome.sizeAfter += after;
}

}  // namespace

StepsOutcome RunSteps(Session& session, std::span<const Step> steps) {
    StepsOutcome outcome;
    // Registry steps change the hive once, at the end.
    std::optional<platform::Registry::Batch> batch;
    if (std::any_of(steps.begin(), steps.end(),
                    [](const Step& step) { return std::holds_alternative<RegistryStep>(step); }))
        batch.emplace(session.services.registry);
    for (const Step& step : steps) {
        if (const auto* registry = std::get_if<RegistryStep>(&step))
            outcome.count += DeleteRegistryList(
                session, registry->spec,
                {.keepKey = registry->keepKey, .orderValue = registry->orderValue});
        else
            RunFilesStep(session, std::get<FilesStep>(step), outcome);
    }
    return outcome;
}

}  // namespace kw
