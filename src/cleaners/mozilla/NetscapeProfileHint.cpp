/*
 * Builds the choose-a-profile-first hint from message texts, shows it with an opt-out box, and
 * stores a ticked opt-out in the configuration.
 */
#include "cleaners/mozilla/NetscapeProfileHint.h"

#include "config/ConfigStore.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw {
namespace {}  // namespace

void ShowNetscapeProfileHint(Session& ctx) {
    const std::string text = ExpandMessage(ctx.language.Message(msg::kChooseProfileFirst));
    const std::string ok = ctx.language.Message(msg::kOk);
    const std::string optOutCaption = ctx.language.Message(msg::kDontShowAgain);
    bool optOut = false;
    ctx.services.ui.AskWithOptOut({text, " Kehrwisch", ok, "", optOutCaption}, optOut);
    // An unticked box writes nothing, so an opt-out stored earlier is never reset here.
    if (optOut) SetConfig(ctx, kSection, "NNMessage", "0");
}

}  // namespace kw
