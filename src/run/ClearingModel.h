#pragma once
// The choice of clearing actions as the main window shows it, without any widget: the check
// boxes of the registered arrays, "Alles löschen", the category list with its colours and what
// decides which boxes are available. The window observes and edits it; an unattended run
// reads the same object.

#include <string>
#include <vector>

#include "plugins/PlugInChoice.h"
#include "session/ActionBox.h"
#include "session/ActionTable.h"

namespace kw {

class Language;

enum class ListColour { WindowText, Red, Blue };

struct CategoryEntry {
    int category = 0;
    std::string text;
    ListColour colour = ListColour::WindowText;
};

/// The blue asterisks beside actions and categories.
struct Asterisks {
    /// The arrays whose cleaner's cookie keep list is not empty (the star beside its box).
    std::vector<BoxArray> cookiesKept;
    bool ieOffline = false;  ///< offline contents of the IE cache are kept
    bool indexDat = true;    ///< beside the IE category; hidden when not possible
    bool ownFilter = false;  ///< `own_star`: some own folder has filters
};

class ClearingModel {
  public:
    /// The boxes of an array; none for an array that was never registered.
    std::vector<ActionBox>& Boxes(BoxArray array);
    const std::vector<ActionBox>& Boxes(BoxArray array) const;
    /// Box `index` (from 1) of the array, or nullptr when there is none.
    ActionBox* Box(BoxArray array, int index);
    const ActionBox* Box(BoxArray array, int index) const;
    int Count(BoxArray array) const { return static_cast<int>(Boxes(array).size()); }
    bool Ticked(BoxArray array, int index) const;
    /// The box exists and its action can run (`ActionBox::available`).
    bool Available(BoxArray array, int index) const;
    /// Appends a box at the end of the array (own folders 5..., plug-ins).
    ActionBox& AddBox(BoxArray array, int category);
    /// Removes the boxes from `index` on.
    void RemoveBoxesFrom(BoxArray array, int index);
    void RemoveAllBoxes() {
        for (auto& boxes : arrays_) boxes.clear();
    }

    bool clearAll = false;  ///< "Alles löschen"

    /// The first plug-in box carries the marker "aktiv" (the plug-ins' owner then leaves their
    /// boxes in "Alles löschen").
    bool plugInsActive = false;
    std::vector<std::string> plugInGroups;  ///< names of the categories after the last array's
    /// The setting "PlugIns" the boxes were built from; "Aktivieren" changes it in memory only.
    std::string plugInChoice;
    /// The grouped plug-ins, in the order of their boxes after the ungrouped ones.
    std::vector<ChosenPlugIn> groupedPlugIns;
    /// The setting names plug-ins, but no plug-in file exists: the panel says so (message 149).
    bool plugInFileMissing = false;

    std::vector<CategoryEntry> categoryList;
    int selectedPosition = -1;  ///< -1: no entry selected
    int shownCategory = 1;      ///< the category whose panel is shown
    bool listReady = false;     ///< click handlers of boxes do nothing else while false

    Asterisks asterisks;

  private:
    friend void ApplyCaptions(ClearingModel& model, const Language& language);

    std::vector<std::vector<ActionBox>> arrays_;  ///< by array id
};

/// Creates the boxes the registered arrays declare, in table order, each available as the
/// declaration says (an action whose owner decides stays unavailable and disabled until then; a
/// box without an action is never visible). The boxes of a group code (further own folders,
/// plug-ins) are added by their owners.
void CreateActionBoxes(ClearingModel& model, const ActionTable& table);

/// Gives every box whose caption follows the language the text `language` has for it.
void ApplyCaptions(ClearingModel& model, const Language& language);

}  // namespace kw
