#pragma once
// The one table of clearing actions: which box of which array an action is, its action code,
// the caption of its box and the text that explains its code. It drives the creation of the
// boxes, the code search of the command line, the stored choice ("Options"), the help text
// and the order of the clearing run.

#include <span>
#include <string_view>

namespace kw {

/// The arrays of check boxes; the first nine categories show one array each, in this order.
enum class BoxArray { IE, Opera, Netscape, Windows, Own, Office, Multimedia, Progs, PlugIns };
inline constexpr int kBoxArrayCount = 9;

/// "ie", "opera", ... as the program names its control arrays.
std::string_view ArrayName(BoxArray array);
/// "ie_pic", "opera_pic", ...: the picture array that holds the done marks of `array`.
std::string_view PictureArrayName(BoxArray array);
/// The category whose panel shows the array (plug-ins of a group sit in later panels).
inline constexpr int CategoryOf(BoxArray array) { return static_cast<int>(array) + 1; }
/// The category of the ungrouped plug-ins; one category per plug-in group follows.
inline constexpr int kPlugInCategory = CategoryOf(BoxArray::PlugIns);

/// Whether an action can run, as far as the table knows.
enum class Availability {
    Always,
    Decided,  ///< not until its owner decides that it can (a condition of the system)
    Never,    ///< a box without an action, never shown
};

struct ActionSpec {
    BoxArray array;
    int index;                    ///< box index, from 1
    std::string_view code;        ///< as searched on the command line; "" when it has none
    std::string_view storedForm;  ///< as `GetParams` writes it ("Recycle", "Access")
    int captionMessage;           ///< 0: the caption is set by its owner (own 5..., plug-ins)
    int helpMessage;              ///< the help text's explanation of the code
    Availability availability = Availability::Always;
    bool inClearAll = true;  ///< "Alles löschen" runs it (the "/ALL" code runs every action)
};

/// All actions in the order of `GetParams`, which is also the order of the clearing run. Own
/// box 5 stands for all further own folders (NOWN), plug-in box 1 for all plug-ins (PLI).
/// Boxes without a code are here too (the index.dat box, the unused multimedia box).
std::span<const ActionSpec> ActionTable();

/// The action of box `index` of an array, or nullptr. Own boxes from 5 on are NOWN, every
/// plug-in box is PLI: their code stands for all of them.
const ActionSpec* FindActionOfBox(BoxArray array, int index);

/// NOWN and PLI: codes that stand for every further own folder and every plug-in; they take the
/// ticked ones, and the stored choice leaves their ticks to their own settings.
inline bool IsGroupCode(std::string_view code) { return code == "NOWN" || code == "PLI"; }

/// The action of a code ("IECO", case-insensitive), or nullptr.
const ActionSpec* FindActionByCode(std::string_view code);

/// The codes of the help text in the order it lists them (the actions, then ALL and the
/// switches INI, SHUTDOWN and HIDDEN).
std::span<const std::string_view> HelpCodeOrder();

}  // namespace kw
