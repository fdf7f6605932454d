#pragma once
// The seam between the run control and the cleaners. Each cleaner owns one array of check
// boxes, which it declares (its category, its boxes, their codes and help texts): it decides
// once at start-up which of them can run here, and runs the boxes a run chooses. The wiring
// function builds the cleaners; the start-up registers their arrays in the order of the list
// and calls them in that order.

#include <span>
#include <vector>

#include "session/ActionBox.h"
#include "session/ActionTable.h"

namespace kw {

struct Session;
struct ProfileListSource;
struct CookieListSource;

/// The boxes of a cleaner's array that a run takes, in index order; never empty.
struct Selection {
    std::vector<const ActionBox*> boxes;

    bool Has(int index) const;
};

class Cleaner {
  public:
    virtual ~Cleaner() = default;

    /// Its category and the boxes whose actions it runs.
    virtual const BoxArrayDeclaration& Boxes() const = 0;

    /// At start-up, once the boxes exist: marks which of its boxes can run on this system
    /// (`ActionBox::SetAvailable`, and `visible` for a box that is not shown then). Boxes the
    /// action table marks `Availability::Decided` stay unavailable unless it makes them so.
    virtual void DecideAvailability(Session& session, std::span<ActionBox> boxes) = 0;

    /// Runs the chosen actions, for real or, with `session.run.preview`, as a preview; each
    /// action reports itself.
    virtual void Run(Session& session, const Selection& selection) = 0;

    /// At start-up, before the settings' store is chosen (so always on the registry): moves the
    /// settings an older version of the program wrote into their present form.
    virtual void MigrateSettings(Session& /*session*/) {}

    /// At start-up, once the settings and switches are read: anything the cleaner prepares.
    virtual void PrepareStart(Session& /*session*/) {}

    /// "Alles löschen" is being ticked: false keeps it unticked (the cleaner told the user why).
    virtual bool AllowClearAll(Session& /*session*/) { return true; }

    /// A browser cleaner's profile window (opened from its menu): where its profiles are found
    /// and the choice is stored; nullptr for a cleaner without profiles.
    virtual const ProfileListSource* ProfileList() const { return nullptr; }
    /// Its cookie keep list (opened from its menu; a star beside its cookie box while not
    /// empty); nullptr for a cleaner without one.
    virtual const CookieListSource* CookieList() const { return nullptr; }
};

}  // namespace kw
