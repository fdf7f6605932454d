#include "cleaners/mozilla/NetscapeProfileHint.h"

#include "config/ConfigStore.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw {
namespace {

constexpr int kOk = 169;
constexpr int kChooseProfileFirst = 332;
constexpr int kDontShowAgain = 370;

}  // namespace

void ShowNetscapeProfileHint(Session& ctx) {
    const std::string text = ExpandMessage(ctx.language.Message(kChooseProfileFirst));
    const std::string ok = ctx.language.Message(kOk);
    const std::string optOutCaption = ctx.language.Message(kDontShowAgain);
    bool optOut = false;
    ctx.services.ui.AskWithOptOut({text, " Kehrwisch", ok, "", optOutCaption}, optOut);
    if (optOut) SetConfig(ctx, kSection, "NNMessage", "0");
}

}  // namespace kw
