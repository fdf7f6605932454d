#pragma once
// Where the parts of the main window stand, in twips, as designed: the outer frame with the
// category list, the panels, the splitter and the report box; the bar with "Alles löschen"; the
// three buttons. Coordinates are those of the area below the toolbar band (330 twips high in
// the design); list, panels, splitter and report box are inside the outer frame.

namespace kw::ui {

struct TwipRect {
    long left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

/// The area below the toolbar band at the window's minimum height, and its designed width.
inline constexpr long kBodyWidth = 6006;
inline constexpr long kBodyMinHeight = 4485;
/// The designed width of a category panel.
inline constexpr long kPanelWidth = 3790;
/// The designed width of "Alles löschen" in its bar.
inline constexpr long kClearAllWidth = 1650;
/// The splitter's designed top in the outer frame.
inline constexpr long kDesignedSplitterTop = 2400;

struct MainGeometry {
    TwipRect outerFrame, list, panel, splitter, report, bottomBar;
    TwipRect previewButton, clearButton, closeButton;
};

/// The splitter's top kept where a drag may take it: not above its designed place, and not so
/// low that the report box gets shorter than designed. `extraHeight` is how much taller than its
/// minimum the window is.
long ClampSplitterTop(long top, long extraHeight);

/// The layout for a splitter top (clamped first), the extra height and whether the choice of
/// actions is hidden (the report box then takes the whole frame).
MainGeometry ComputeMainGeometry(long splitterTop, long extraHeight, bool choiceHidden);

/// The layout of a window `scale` times as wide as designed: every left edge and width grows by
/// that factor, so the proportions stay; heights stay as they are.
MainGeometry ScaledSideways(MainGeometry g, double scale);

}  // namespace kw::ui
