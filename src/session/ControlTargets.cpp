/*
 * Maps each message number of a language to the main-window control that shows its text. It does
 * this through a fixed table of numbers and control keys, where each key names the control, its
 * index in a control array and whether the text is its caption or its tooltip. Language::Apply
 * calls FindControlTarget for every entry it loads and collects the texts of the numbers that are
 * found. ControlTargets returns the whole table in its written order.
 */
#include "session/ControlTargets.h"

namespace kw {
namespace {

// Shorthand for the tooltip entries at the end of the table. Every other entry keeps the default
// property, Caption, and an entry written without an index gets index 0.
constexpr ControlProperty kToolTip = ControlProperty::ToolTip;

// clang-format off
constexpr ControlTarget kTargets[] = {
    // buttons below the panels and "Alles löschen"
    {1, {"schlieszen"}}, {2, {"loeschen"}}, {3, {"clear_all"}}, {362, {"Preview"}},
    // panel captions
    {17, {"Frame", 1}}, {23, {"Frame", 2}}, {29, {"Frame", 3}}, {35, {"Frame", 4}},
    {47, {"Frame", 5}}, {52, {"Frame", 6}}, {59, {"Frame", 7}}, {64, {"Frame", 8}},
    {73, {"Frame", 9}},
    // check boxes of the clearing actions
    {18, {"ie", 4}}, {19, {"ie", 3}}, {20, {"ie", 2}}, {21, {"ie", 1}}, {22, {"ie", 5}},
    {88, {"ie", 6}},
    {24, {"opera", 5}}, {25, {"opera", 1}}, {26, {"opera", 2}}, {27, {"opera", 3}},
    {28, {"opera", 4}},
    {30, {"netscape", 5}}, {31, {"netscape", 4}}, {32, {"netscape", 3}}, {33, {"netscape", 2}},
    {34, {"netscape", 1}}, {339, {"netscape", 6}},
    {36, {"win", 1}}, {37, {"win", 2}}, {104, {"win", 3}}, {38, {"win", 4}}, {39, {"win", 5}},
    {40, {"win", 6}}, {42, {"win", 7}}, {43, {"win", 8}}, {44, {"win", 9}}, {45, {"win", 10}},
    {46, {"win", 11}},
    {48, {"own", 1}}, {49, {"own", 2}}, {50, {"own", 3}}, {51, {"own", 4}},
    {53, {"office", 1}}, {54, {"office", 2}}, {55, {"office", 3}}, {56, {"office", 4}},
    {57, {"office", 5}}, {58, {"office", 6}}, {41, {"office", 7}},
    {60, {"multimedia", 1}}, {61, {"multimedia", 2}}, {62, {"multimedia", 3}},
    {63, {"multimedia", 4}},
    {65, {"progs", 1}}, {66, {"progs", 2}}, {67, {"progs", 3}}, {68, {"progs", 4}},
    {69, {"progs", 5}}, {70, {"progs", 6}}, {71, {"progs", 7}},
    {74, {"Label1"}},
    // menu "Datei"
    {75, {"mndatei"}}, {76, {"mnSpeichern"}}, {77, {"mnSaveFormPosition"}},
    {78, {"mnSaveOnExit"}}, {353, {"mnSaveIni"}}, {374, {"mnSaveToRegistry"}},
    {79, {"mnbeenden"}},
    // menu "Auswahl"
    {80, {"mnAuswahl"}}, {81, {"mnAll"}}, {82, {"mnNone"}}, {347, {"mnDisableClearOptions"}},
    // menu "Extras"
    {83, {"mnExtras"}}, {84, {"mnAutoLink"}}, {85, {"mnIEList"}}, {86, {"mnCookies"}},
    {87, {"mnIEOffline"}}, {385, {"mnAutoCompletePW"}}, {393, {"mnNoDeleteLowTemp"}},
    {89, {"mnOperaList"}}, {93, {"mnNetscapeList"}}, {94, {"mnNetscapeProfiles"}},
    {95, {"mnNetscapeCookies"}}, {420, {"mnChromiumList"}}, {421, {"mnChromiumProfiles"}},
    {422, {"mnChromiumCookies"}},
    {96, {"mnClearModList"}}, {97, {"mnClearMode", 1}}, {98, {"mnClearMode", 2}},
    {99, {"mnClearMode", 3}}, {100, {"mnClearModSecureCountList"}},
    {101, {"mnClearModSecureCount", 1}}, {102, {"mnClearModSecureCount", 2}},
    {103, {"mnClearModSecureCount", 3}},
    {105, {"mnPluginList"}}, {106, {"mnReadPlugIns"}}, {107, {"mnEditPlugIns"}},
    {108, {"mnLogFileList"}}, {109, {"mnLogFile"}}, {110, {"mnErrorLogFile"}},
    {111, {"mnLogNew"}}, {112, {"mnLogFilesDelete"}}, {113, {"mnLogFileOpen", 1}},
    {114, {"mnLogFileOpen", 2}},
    {164, {"mnLanguageList"}},
    {379, {"mnAutoUpdateInfoList"}}, {376, {"mnAutoUpdateInfo", 1}},
    {377, {"mnAutoUpdateInfo", 2}}, {378, {"mnAutoUpdateInfo", 3}},
    {380, {"mnShutDown"}},
    // menu "Eigene Ordner", menu "?" and the pop-up menus
    {115, {"mnOwnList"}}, {116, {"mnOwnNew"}}, {117, {"mnOwnClearList"}}, {118, {"mnOwnFilter"}},
    {119, {"mnInfoLine"}}, {120, {"mnhinweis"}}, {121, {"mnInfo"}},
    {343, {"mnOwnPopupOpenFolder"}}, {391, {"mnKontextMenu", 1}}, {392, {"mnKontextMenu", 2}},
    // tooltips of the blue asterisks
    {264, {"indexdat", 0, kToolTip}}, {265, {"cookies_auslassen", 0, kToolTip}},
    {266, {"ieofflinesymbol", 0, kToolTip}}, {267, {"cookies_NN_auslassen", 0, kToolTip}},
    {269, {"own_star", 0, kToolTip}}, {424, {"cookies_CR_auslassen", 0, kToolTip}},
};
// clang-format on

}  // namespace

// The span covers the array itself, so it keeps the written order. That order is not sorted by
// number: 104 stands among the "win" boxes, and 41 stands among the "office" boxes.
std::span<const ControlTarget> ControlTargets() { return kTargets; }

// A linear search is used because the table is not sorted by number, and the first entry that
// holds the number wins. For example, 41 yields the key {"office", 7}, while 90, which no entry
// holds, yields nullptr.
const ControlTarget* FindControlTarget(int number) {
    for (const ControlTarget& target : kTargets)
        if (target.number == number) return &target;
    // A number that no control shows ends here. Language::Apply still puts its text into the
    // message table and only leaves it out of the control texts.
    return nullptr;
}

}  // namespace kw
