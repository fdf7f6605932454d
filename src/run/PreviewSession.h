#pragma once
// The preview window `frmPreview` without widgets: its texts, the end of a preview run, closing
// it and its remembered size ("PR_Window") and expansion ("PreviewExpand").

#include <string>

#include "config/ListWindowSize.h"

namespace kw {

struct Context;

struct PreviewTexts {
    std::string caption;      ///< " Kehrwisch - " & the caption of the button "Vorschau"
    std::string closeButton;  ///< "Schließen"
    std::string expandTip;    ///< tooltip of "+"
    std::string collapseTip;  ///< tooltip of "-"
};
PreviewTexts GetPreviewTexts(const Context& ctx);

/// The button "Vorschau": the clearing run in preview mode, its total line added as the last
/// group. True when the tree is to be shown expanded ("PreviewExpand" is "1").
bool RunPreviewToList(Context& ctx);

/// "Schließen" (also Esc): ends preview mode and stores whether the last choice was to expand.
void ClosePreview(Context& ctx, bool expanded);

/// The remembered size in twips (never below the designed size), and storing it after a resize.
ListWindowSize ReadPreviewWindowSize(Context& ctx);
void StorePreviewWindowSize(Context& ctx, const ListWindowSize& size);

}  // namespace kw
