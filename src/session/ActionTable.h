#pragma once
// The table of clearing actions, built from what the cleaners declare: which box of which array an
// action is, its action code, the caption of its box and the text that explains its code. It drives
// the creation of the boxes, the categories, the code search of the command line, the stored choice
// ("Options"), the help text and the order of the clearing run.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kw {

/// An array of check boxes: the id the table hands out when its owner registers the array.
enum class BoxArray : int {};
/// An array nobody registered: it has no boxes.
inline constexpr BoxArray kUnregisteredArray{-1};

/// Whether an action can run, as far as the table knows.
enum class Availability {
    Always,
    Decided,  ///< not until its owner decides that it can (a condition of the system)
    Never,    ///< a box without an action, never shown
};

/// One box as its owner declares it.
struct BoxRow {
    int index;                    ///< box index, from 1
    std::string_view code;        ///< as searched on the command line; "" when it has none
    std::string_view storedForm;  ///< as `GetParams` writes it ("Recycle", "Access")
    int captionMessage;           ///< 0: the caption is set by its owner (own 5..., plug-ins)
    int helpMessage;              ///< the help text's explanation of the code
    Availability availability = Availability::Always;
    bool inClearAll = true;  ///< "Alles löschen" runs it (the "/ALL" code runs every action)
    /// Its code stands for this box and every later box of the array (further own folders, the
    /// plug-ins): it takes the ticked ones, and the stored choice leaves their ticks to the
    /// owner's settings.
    bool group = false;
};

/// What an owner declares of its category and its boxes.
struct BoxArrayDeclaration {
    std::string_view name;         ///< "ie", "opera", ...: the names of its controls
    std::string_view pictureName;  ///< "ie_pic", ...: the picture array with its done marks
    int categoryMessage;           ///< its entry in the category list
    int panelMessage;              ///< the title of its panel
    std::span<const BoxRow> rows;  ///< in the order of the run and of the stored choice
    /// The codes in the order the help text lists them in this category's place.
    std::span<const std::string_view> helpCodes;
    /// The box whose state a double-click on the category flips; 0: the category's boxes are
    /// ticked when none of them is, else unticked.
    int decidingBox = 1;
    /// The array comes last; one category per group of its boxes follows its own (plug-ins).
    bool groupsFollow = false;
};

/// An action of the table: a declared box and its array.
struct ActionSpec : BoxRow {
    BoxArray array;
};

class ActionTable {
  public:
    /// Forgets every array (a new start-up registers them again).
    void Clear();
    /// Adds an owner's array; an array whose groups follow stays last whatever comes after it.
    BoxArray Register(const BoxArrayDeclaration& declaration);

    /// The arrays in the order of their categories and of the clearing run.
    std::span<const BoxArray> Arrays() const { return order_; }
    /// The array registered with this declaration, if any.
    std::optional<BoxArray> Find(const BoxArrayDeclaration& declaration) const;
    const BoxArrayDeclaration& Declaration(BoxArray array) const;
    /// The category whose panel shows the array: its place in `Arrays()`, from 1.
    int CategoryOf(BoxArray array) const;
    /// The array a category shows, if it shows one (the categories of groups do not).
    std::optional<BoxArray> ArrayOfCategory(int category) const;
    /// The last array's category; the categories of groups number on from it.
    int LastCategory() const { return static_cast<int>(order_.size()); }

    /// All actions in the order of the arrays, each array's in its declared order.
    std::span<const ActionSpec> Actions() const { return actions_; }
    /// The action of box `index` of an array, or nullptr; a box after a group's first box is
    /// that box's action.
    const ActionSpec* FindActionOfBox(BoxArray array, int index) const;
    /// The action of a code ("IECO", case-insensitive), or nullptr.
    const ActionSpec* FindActionByCode(std::string_view code) const;
    /// The action codes in the order the help text lists them.
    std::vector<std::string_view> HelpCodeOrder() const;

  private:
    void Order();

    std::vector<const BoxArrayDeclaration*> declarations_;  ///< by id
    std::vector<BoxArray> order_;
    std::vector<ActionSpec> actions_;
};

/// The row of box `index` of a declaration, or nullptr.
const BoxRow* FindRow(const BoxArrayDeclaration& declaration, int index);

}  // namespace kw
