#pragma once
// The toolbar of the main window without widgets: 16 buttons, each standing for a menu entry,
// with its tooltip and whether it is shown pressed or disabled.

#include <array>
#include <string>

namespace kw {

struct Context;

/// The buttons from left to right.
enum class ToolbarButton {
    SaveWindowPosition,
    SaveSettings,
    OwnFolderSet,
    OwnFolderReset,
    OwnFilter,
    AutoLink,
    LogFile,
    ErrorLogFile,
    DeleteLogFiles,
    SelectAll,
    SelectNone,
    IndexDat,
    ReadPlugIns,
    DisableOptions,
    ShutDown,
    Info,
};
inline constexpr int kToolbarButtonCount = 16;

struct ToolbarButtonState {
    std::string tooltip;
    bool pressed = false;  ///< a switch that is on
    bool enabled = true;
};

using ToolbarState = std::array<ToolbarButtonState, kToolbarButtonCount>;

/// The buttons as the current state shows them. Tooltips that name a menu entry are its caption
/// without the "&" of its access key.
ToolbarState GetToolbarState(const Context& ctx);

}  // namespace kw
