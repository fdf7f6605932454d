/*
 * Builds the state of the 16 toolbar buttons from the current Context for a window to draw. Most
 * tooltips are menu captions from the language with the access-key "&" removed. The index.dat,
 * hidden-options and shutdown buttons instead take a message naming what a click would do, and
 * show pressed while their switch is on. Only the log-deletion button can be disabled, and it
 * prefers a tooltip set on the log menu over its caption.
 */
#include "run/Toolbar.h"

#include "run/Context.h"
#include "session/MessageIds.h"

namespace kw {
namespace {

std::string WithoutAccessKey(std::string caption) {
    // Removes every "&": "&Info" becomes "Info", and a doubled "&&" loses both.
    std::erase(caption, '&');
    return caption;
}

}  // namespace

ToolbarState GetToolbarState(const Context& ctx) {
    const Language& l = ctx.language;
    auto caption = [&l](std::string_view control) {
        return WithoutAccessKey(l.ControlText({control}));
    };
    ToolbarState state;
    auto set = [&state](ToolbarButton button, std::string tooltip, bool pressed = false) {
        // The enum value is the array index, so the enum order and kToolbarButtonCount must stay
        // in step.
        ToolbarButtonState& s = state[static_cast<std::size_t>(button)];
        s.tooltip = std::move(tooltip);
        s.pressed = pressed;
    };
    set(ToolbarButton::SaveWindowPosition, caption("mnSaveFormPosition"));
    set(ToolbarButton::SaveSettings, caption("mnSpeichern"));
    set(ToolbarButton::OwnFolderSet, l.Message(msg::kOwnFolderSet));
    set(ToolbarButton::OwnFolderReset, l.Message(msg::kOwnFolderReset));
    set(ToolbarButton::OwnFilter, caption("mnOwnFilter"));
    set(ToolbarButton::AutoLink, caption("mnAutoLink"));
    set(ToolbarButton::LogFile, caption("mnLogFile"), ctx.logs.runLog);
    set(ToolbarButton::ErrorLogFile, caption("mnErrorLogFile"), ctx.logs.errorLog);
    set(ToolbarButton::DeleteLogFiles, ctx.logs.menu.deleteTooltip.empty()
                                           ? caption("mnLogFilesDelete")
                                           : WithoutAccessKey(ctx.logs.menu.deleteTooltip));
    // Set apart because `set` touches only the tooltip and pressed; every other button keeps
    // enabled at true.
    state[static_cast<std::size_t>(ToolbarButton::DeleteLogFiles)].enabled =
        ctx.logs.menu.deleteEnabled;
    set(ToolbarButton::SelectAll, caption("mnAll"));
    set(ToolbarButton::SelectNone, caption("mnNone"));
    set(ToolbarButton::IndexDat,
        l.Message(ctx.menu.indexDat ? msg::kIndexDatDeactivate : msg::kIndexDatActivate),
        ctx.menu.indexDat);
    set(ToolbarButton::ReadPlugIns, caption("mnReadPlugIns"));
    set(ToolbarButton::DisableOptions,
        l.Message(ctx.menu.disableOptions ? msg::kHideOptionsDeactivate
                                          : msg::kHideOptionsActivate),
        ctx.menu.disableOptions);
    set(ToolbarButton::ShutDown,
        l.Message(ctx.menu.shutDown ? msg::kShutDownDeactivate : msg::kShutDownActivate),
        ctx.menu.shutDown);
    set(ToolbarButton::Info, caption("mnInfo"));
    return state;
}

}  // namespace kw
