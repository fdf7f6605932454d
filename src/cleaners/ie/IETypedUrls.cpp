/*
 * Deletes the typed-address values in TypedURLs through two registry steps, one for each letter
 * case of the value-name pattern. Their combined count goes both to the result line and to the
 * preview count.
 */
#include "cleaners/Steps.h"
#include "cleaners/ie/IEBoxes.h"
#include "cleaners/ie/IECleaner.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

// Two specs because a value-name pattern matches with exact case.
const Step kTypedUrls[] = {
    RegistryStep{.spec =
                     "HKEY_CURRENT_USER|Software\\Microsoft\\Internet Explorer\\TypedURLs|url*"},
    RegistryStep{.spec =
                     "HKEY_CURRENT_USER|Software\\Microsoft\\Internet Explorer\\TypedURLs|Url*"},
};

}  // namespace

void Clear_IEURLs(Session& ctx) {
    const std::string caption = ctx.language.Message(msg::kIETypedUrls);
    BeginPreviewGroup(ctx, caption);
    ReportActionStart(ctx, caption);
    // The counts of both steps come back as one sum.
    const double count = RunSteps(ctx, kTypedUrls).count;
    ReportActionResult(ctx, {.pictureArray = kIEBoxes.pictureName,
                             .index = 4,
                             .caption = caption,
                             .count = count,
                             .kind = CountKind::Entries});
    ShowPreviewCount(ctx, count);
}

}  // namespace kw
