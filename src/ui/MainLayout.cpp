/*
 * Turns the designed twip layout of the main window into one for a given splitter top, extra
 * window height and choice visibility, then widens it in proportion to the window's width.
 * Dragging the splitter moves the bottoms of the list and panel and the top of the report box by
 * the same offset. Extra height goes to the frame, the report box and the bars below it.
 */
#include "ui/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace kw::ui {

long ClampSplitterTop(long top, long extraHeight) {
    return std::clamp(top, kDesignedSplitterTop, kDesignedSplitterTop + std::max(0L, extraHeight));
}

MainGeometry ComputeMainGeometry(long splitterTop, long extraHeight, bool choiceHidden) {
    const long d = std::max(0L, extraHeight);
    const long top = ClampSplitterTop(splitterTop, d);
    const long offset = top - kDesignedSplitterTop;
    MainGeometry g;
    g.outerFrame = {105, 0, 5796, 3780 + d};
    g.list = {105, 300, 1680, 2100 + offset};
    g.panel = {1890, 195, kPanelWidth, 2220 + offset};
    g.splitter = {120, top, 5535, 120};
    g.report = choiceHidden ? TwipRect{105, 220, 5568, 3395 + d}
                            : TwipRect{105, top + 120, 5568, 1095 + d - offset};
    g.bottomBar = {105, 3840 + d, 1710, 540};
    g.previewButton = {2030, 3975 + d, 975, 375};
    g.clearButton = {3210, 3975 + d, 1215, 375};
    g.closeButton = {4650, 3975 + d, 1215, 375};
    return g;
}

MainGeometry ScaledSideways(MainGeometry g, double scale) {
    for (TwipRect* r : {&g.outerFrame, &g.list, &g.panel, &g.splitter, &g.report, &g.bottomBar,
                        &g.previewButton, &g.clearButton, &g.closeButton}) {
        // The right edge is scaled and rounded on its own, so rects whose edges met before still
        // meet after rounding; e.g. left 105, width 1680 at scale 1.5 gives left 158, right 2678,
        // width 2520.
        const long right = std::lround(static_cast<double>(r->left + r->width) * scale);
        r->left = std::lround(static_cast<double>(r->left) * scale);
        r->width = right - r->left;
    }
    return g;
}

}  // namespace kw::ui
