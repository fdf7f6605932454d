/*
 * Loads the chosen language, then renews the box captions, the category list and the log menu
 * states from the new texts.
 */
#include "run/LanguageSwitch.h"

#include "languages/LanguageChoice.h"
#include "run/CategoryList.h"
#include "run/Context.h"
#include "session/RunLog.h"

namespace kw {

void SwitchLanguage(Context& ctx, std::string_view caption) {
    ChooseLanguage(ctx, caption);
    ApplyCaptions(ctx.actions, ctx.language);
    FillListbox(ctx, false);
    RenewLogMenuStates(ctx);
}

}  // namespace kw
