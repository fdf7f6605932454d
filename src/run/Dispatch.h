#pragma once
// The entry points of the other subsystems that run control calls: the cleaners in the order
// of the clearing run, and the few services the start-up, the choice and the dropped-item run
// need. An entry stays empty until its subsystem exists; run control then skips it without a
// word (no result line, no count) or takes the answer that changes nothing.

#include <array>
#include <cstdint>
#include <string_view>

#include "cleaners/mozilla/NetscapeCleaner.h"

namespace kw {

struct Context;
struct Session;

/// Which of the five Opera actions a run wants: cookies, cache, history, typed URLs, downloads.
using OperaFlags = std::array<bool, 5>;

struct Dispatch {
    // The cleaners.
    void (*ieCookies)(Context&) = nullptr;                       ///< `Clear_IECookies`
    void (*ieCache)(Context&) = nullptr;                         ///< `Clear_IECache`
    void (*ieHistory)(Context&) = nullptr;                       ///< `Clear_IEVerlauf`
    void (*ieTypedUrls)(Context&) = nullptr;                     ///< `Clear_IEURLs`
    void (*ieAutoComplete)(Context&) = nullptr;                  ///< `Clear_IEAutoComplete`
    void (*indexDat)(Context&) = nullptr;                        ///< `Clear_IndexDat`
    void (*opera)(Context&, const OperaFlags&) = nullptr;        ///< `Clear_Opera`
    void (*netscape)(Session&, const NetscapeFlags&) = nullptr;  ///< `Clear_Netscape`
    void (*windows)(Session&, int index) = nullptr;              ///< `Clear_Windows`
    void (*ownFolder)(Context&, int index) = nullptr;            ///< `DeleteOwn`
    void (*office)(Context&, int index) = nullptr;               ///< `Clear_Office`
    void (*multimedia)(Context&, int index) = nullptr;           ///< `Clear_Multimedia`
    void (*progs)(Context&, int index) = nullptr;                ///< `Clear_Progs`
    void (*plugIn)(Context&, int index) = nullptr;               ///< `Clear_PlugIn`

    // Services.
    /// `HasAdminRights`: the index.dat option can be switched on. Empty: it cannot.
    bool (*hasAdminRights)(Context&) = nullptr;
    /// At least one Netscape/Mozilla profile exists.
    bool (*anyNetscapeProfile)(Context&) = nullptr;
    /// Decides whether office(7) is available and sets its box; returns that.
    bool (*decideLastUsed)(Context&) = nullptr;
    /// `MigrateOperaSettings`.
    void (*migrateOperaSettings)(Context&) = nullptr;
    /// The Firefox profile preparation run when "SetAllFireFox" is 1.
    void (*prepareFirefoxProfiles)(Session&) = nullptr;
    /// Gives own(1..4) their folders and creates own(5...) (`SetOwnCheckBoxes`).
    void (*createOwnFolderBoxes)(Context&) = nullptr;
    /// `SetPlugInsCheckBoxes` from the stored setting.
    void (*createPlugInBoxes)(Context&) = nullptr;
    /// `SetGroupPlugInsCheckBoxes`: fills `ClearingModel::plugInGroups` and their boxes.
    void (*createGroupPlugInBoxes)(Context&) = nullptr;
    /// `DeletePlugInFile`: deletes one file or a whole folder; the number of files deleted.
    double (*deletePlugInFile)(Context&, std::string_view line, double& freed,
                               std::string_view name, std::int16_t fileAgeDays,
                               std::int32_t folderAgeDays) = nullptr;
    /// Whether the update server offers a newer version (1) at the level 1 or 2.
    int (*checkForUpdate)(Context&, int level) = nullptr;
    /// Starts the downloaded update at exit.
    void (*startUpdate)(Context&) = nullptr;
};

/// The entry points of the subsystems built into this program.
const Dispatch& BuiltInDispatch();

}  // namespace kw
