/*
 * Empties a folder tree through DeleteFiles with the given filter and excluded folders, and
 * returns the entries counted. A preview makes one counting pass. A real run measures the tree
 * before and after two delete passes, and adds any shrinkage to the run's byte total.
 */
#include "cleaners/windows/WindowsActions.h"
#include "deletion/DeleteFiles.h"
#include "deletion/FolderSize.h"
#include "session/Session.h"

namespace kw {

FolderOutcome EmptyFolderTree(Session& ctx, std::string_view folder, std::string_view filter,
                              std::string_view excludedFolders) {
    FolderOutcome outcome;
    const auto deleteOnce = [&] {
        return DeleteFiles(ctx, folder, 0, filter, true, true, false, excludedFolders, 0);
    };
    if (ctx.run.preview) {
        // In a preview only the first pass counts; no sizes are measured and the byte total stays
        // the same.
        outcome.count = deleteOnce();
        return outcome;
    }
    outcome.sizeBefore = GetFolderSize(ctx, folder, true);
    outcome.count = deleteOnce();
    // The count is the sum of both passes, so entries the second pass removes are counted too.
    outcome.count += deleteOnce();
    outcome.sizeAfter = GetFolderSize(ctx, folder, true);
    // Only a net shrink is added; a tree that grew during the passes adds nothing instead of a
    // negative amount.
    if (outcome.sizeBefore > outcome.sizeAfter)
        ctx.run.bytesTotal += outcome.sizeBefore - outcome.sizeAfter;
    return outcome;
}

}  // namespace kw
