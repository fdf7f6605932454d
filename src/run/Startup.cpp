/*
 * Runs the program's start-up and its exit step over one shared Context. StartUp registers the
 * cleaners, settles the log folder from the registry, reads SHIFT and picks the registry or an INI
 * store. It then builds the boxes, loads the language, reads the switches and options, and decides
 * from the remaining parameters which StartRoad to take. The options fingerprint it records is
 * what ExitSequence compares later, and only starts that WasInteractiveStart accepts get that save
 * step.
 */
#include "run/Startup.h"

#include "cleaners/ie/IEBoxes.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "languages/LanguageChoice.h"
#include "languages/LanguageLoad.h"
#include "run/CategoryList.h"
#include "run/Choice.h"
#include "run/Cleaners.h"
#include "run/ClearingRun.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "run/DroppedItems.h"
#include "run/KeepListStars.h"
#include "run/Options.h"
#include "run/PlugInBoxes.h"
#include "session/ErrorBox.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::string_view kDefaultIniName = "Kehrwisch.ini";

// Keeps each character of text that is not among characters; e.g. Without("\"My Test\"", "\"")
// gives "My Test".
std::string Without(std::string_view text, std::string_view characters) {
    std::string out;
    for (char c : text)
        if (characters.find(c) == std::string_view::npos) out += c;
    return out;
}

// Searches on from where the part was cut, so every separate occurrence is removed: "/APPDATA
// /APPDATA" with "/APPDATA" becomes " ".
void RemoveAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

/// A number setting kept within 1..3; 0 (also a missing key) is 1.
int Entry1To3(Context& ctx, std::string_view key) {
    const long value = GetConfigNumber(ctx, key);
    // Clamps the value: 0 or a negative gives 1, 5 gives 3, 2 stays 2.
    return value < 1 ? 1 : value > 3 ? 3 : static_cast<int>(value);
}

/// The name after the first "/INI:", as typed, up to the next "/": "Test" gives "Test.ini".
std::string IniNameFrom(std::string_view commandLine) {
    // Only the colon form names a file; "/INI" alone or no switch falls back to Kehrwisch.ini. The
    // position found in the upper-cased copy is used on the text as typed.
    const std::size_t at = UpperCase(commandLine).find("/INI:");
    if (at == std::string::npos) return std::string(kDefaultIniName);
    const std::string_view rest = commandLine.substr(at + 5);
    // Traced: `/INI:"My Test" /AUTO` leaves `"My Test" ` before the next slash, then `My Test`
    // once quotes go and blanks are trimmed, giving "My Test.ini"; a bare `/INI:` gives the
    // default name.
    const std::string name(Trim(Without(rest.substr(0, rest.find('/')), "\"")));
    return name.empty() ? std::string(kDefaultIniName) : name + ".ini";
}

/// "/INI:" and the INI name without ".ini", upper-cased and without blanks.
std::string IniSwitchText(Context& ctx) {
    const std::string& name = ctx.store.iniFileName;
    // Cuts the last four characters (".ini"); the min keeps names shorter than four from
    // underflowing. E.g. "My Test.ini" gives "/INI:MYTEST", which is compared with parameters
    // stripped of blanks and quotes.
    return "/INI:" +
           Without(UpperCase(name.substr(0, name.size() - std::min<std::size_t>(4, name.size()))),
                   " ");
}

/// The log folder: its switch and "LogPath" always come from the registry.
void ChooseLogFolder(Context& ctx) {
    // INI mode is forced off so the reads below go to the registry; ChooseStore decides the real
    // store afterwards.
    ctx.store.iniMode = false;
    ctx.logs.errorLog = GetConfigFlag(ctx, "ErrorLogFile");
    const std::string logPath = GetConfig(ctx, kSection, "LogPath");
    if (!logPath.empty()) {
        bool unresolved = false;
        const std::string folder = ReplacePathVariables(ctx, logPath, unresolved);
        // A LogPath folder that does not exist falls back to the program folder without an
        // error-log line.
        ctx.logs.folder = FolderExists(ctx, folder) ? folder : ctx.programFolder;
    } else if (ContainsIgnoreCase(ctx.commandLine, "/APPDATA")) {
        const std::string folder = BuildPath(GetSpecialFolder(ctx, "AppData"), "Kehrwisch");
        // Logs that cannot go there go beside the program, as without the switch.
        const bool usable = FolderExists(ctx, folder) ||
                            ctx.services.files.CreateDirectory(folder) == platform::kErrorSuccess;
        ctx.logs.folder = usable ? folder : ctx.programFolder;
        if (!usable)
            WriteErrorLogFile(ctx, "Fehler bei Form_Load - Log-Ordner nicht angelegt: " + folder);
    } else {
        ctx.logs.folder = ctx.programFolder;
    }
}

/// SHIFT counts unless /NOSHIFT says otherwise; the second answer of the key counts.
bool ReadShiftFlag(Context& ctx) {
    if (ContainsIgnoreCase(ctx.commandLine, "/NOSHIFT")) return false;
    ctx.services.ui.IsShiftHeld();
    return ctx.services.ui.IsShiftHeld();
}

/// The INI file when /INI says so or "UseIni" in an existing Kehrwisch.ini.
void ChooseStore(Context& ctx) {
    if (ContainsIgnoreCase(ctx.commandLine, "/INI")) {
        ctx.store.iniMode = true;
    } else {
        // The store is pointed at Kehrwisch.ini in INI mode just for reading "UseIni", so that key
        // is looked up in the file; its value then decides the mode.
        ctx.store.iniFileName = std::string(kDefaultIniName);
        ctx.store.iniMode = true;
        ctx.store.iniMode = GetConfig(ctx, kSection, "UseIni", true) == "1";
    }
    // In INI mode the name comes from "/INI:" or is the default; outside INI mode the name is
    // still set to the default.
    ctx.store.iniFileName =
        ctx.store.iniMode ? IniNameFrom(ctx.commandLine) : std::string(kDefaultIniName);
}

void LoadLanguage(Context& ctx) {
    // GetLng loads the chosen start language into ctx.language and the box captions are then taken
    // from it, so the boxes must already exist.
    GetLng(ctx, StartLanguageName(ctx));
    ApplyCaptions(ctx.actions, ctx.language);
}

/// The switches of the menus and what the boxes take from them.
void ReadSwitches(Context& ctx) {
    ClearingModel& model = ctx.actions;
    ctx.logs.runLog = GetConfigFlag(ctx, "LogFile");
    ctx.logs.errorLog = GetConfigFlag(ctx, "ErrorLogFile");
    ctx.logs.overwrite = GetConfigFlag(ctx, "LogFileNew");
    SetPlugInsCheckBoxes(ctx, false);
    ctx.cleaning.noDeleteLowTemp = GetConfigFlag(ctx, "NoDeleteLowTemp");
    ctx.cleaning.ieOffline = GetConfigFlag(ctx, "IEOffline");
    model.asterisks.ieOffline = ctx.cleaning.ieOffline;
    // The auto-complete password option is offered only when the wininet.dll version text starts
    // with "7"; box 5 of the IE array then says passwords are kept.
    ctx.menu.autoCompletePWEnabled = GetFileVersionText(ctx, "wininet.dll").starts_with("7");
    if (ctx.menu.autoCompletePWEnabled && GetConfigFlag(ctx, "noIEAutoCompletePW")) {
        ctx.cleaning.noIEAutoCompletePW = true;
        model.Box(ArrayOf(ctx, kIEBoxes), 5)->tooltip =
            ctx.language.Message(msg::kAutoCompletePWKept);
    }
    // Box 3 of the Windows array takes "ClearSystemTemp" only when it is available; otherwise it
    // keeps its state.
    if (model.Available(ArrayOf(ctx, kWindowsBoxes), 3))
        model.Box(ArrayOf(ctx, kWindowsBoxes), 3)->ticked = GetConfigFlag(ctx, "ClearSystemTemp");
    // Both settings are clamped to 1..3; the mode becomes the DeletionMethod with that number.
    ctx.run.method = static_cast<DeletionMethod>(Entry1To3(ctx, "ClearMode"));
    ctx.run.passesIndex = Entry1To3(ctx, "ClearCount");
    ctx.menu.saveOnExit = GetConfigFlag(ctx, "SaveOnExit");
    if (ContainsIgnoreCase(ctx.commandLine, "/SHUTDOWN")) {
        WriteErrorLogFile(ctx, "Set ShutDown on Start");
        ctx.menu.shutDown = true;
        ctx.report.SetText(ctx.language.Message(msg::kShutDownOn));
    }
    // The index.dat box mirrors its option, which needs the rights to register the emptying.
    if (model.Available(ArrayOf(ctx, kIEBoxes), 6)) {
        ctx.menu.indexDat = GetConfigFlag(ctx, "IndexDat");
        model.Box(ArrayOf(ctx, kIEBoxes), 6)->ticked = ctx.menu.indexDat;
    } else {
        ctx.menu.indexDat = false;
        // With the box unavailable, the option and its asterisk are both off, whatever the stored
        // flag says.
        model.asterisks.indexDat = false;
    }
    PrepareCleaners(ctx);
}

/// What is left of the parameters once the switches that only set things up are gone.
std::string CleanParameterText(Context& ctx, std::string text) {
    // The caller passes upper-cased text, so these match any case typed. The blanks around them
    // stay, which is why the /INI forms below are compared trimmed or without blanks.
    RemoveAll(text, "/APPDATA");
    RemoveAll(text, "/SHUTDOWN");
    if (Trim(text) == "/INI") return "";
    // Example: `/INI:"MY TEST" /SHUTDOWN` becomes `/INI:"MY TEST" `, which without blanks and
    // quotes is `/INI:MYTEST`, equal to IniSwitchText for "My Test.ini"; nothing remains, so the
    // start is interactive.
    if (ctx.store.iniMode && Without(text, " \"") == IniSwitchText(ctx)) return "";
    return text;
}

/// The part of the interactive start that prepares the model for the window.
void PrepareInteractiveStart(Context& ctx) {
    SetOptions(ctx, ctx.start.shiftHeld);
    RenewCookieAsterisks(ctx);
    ctx.start.caption = MainWindowCaption(ctx);
    ctx.placement.top = GetConfigNumber(ctx, "Top");
    ctx.placement.left = GetConfigNumber(ctx, "Left");
    ctx.placement.height = GetConfigNumber(ctx, "Height");
    ctx.placement.width = GetConfigNumber(ctx, "Width");
    // The list height is at least 2400, also when "ListHeight" is missing or 0.
    ctx.placement.listHeight = std::max(2400L, GetConfigNumber(ctx, "ListHeight"));
    // -1: no entry is selected yet.
    ctx.actions.selectedPosition = -1;
    if (GetConfigFlag(ctx, "DisableOptions")) SetDisableClearOptions(ctx, true, false);
}

/// The save the user asked for on leaving; each failed write has its error-log line, and a save
/// that did not keep everything is told, as the options would otherwise seem saved.
void SaveOptionsOrTell(Context& ctx) {
    std::string settings;
    // A nonzero result is taken as a Windows error code for the message text.
    if (const long error = Save_Options(ctx, settings); error != 0)
        ShowErrorBox(ctx, "Save_Options", error,
                     platform::WinErrorText(static_cast<platform::WinError>(error)));
}

}  // namespace

StartRoad StartUp(Context& ctx, const CommandLine& commandLine) {
    // Preview is off, so actions started from here report as a real run.
    ctx.run.preview = false;
    // Registration fills ctx.actionTable, which SwitchText needs to know the action codes.
    RegisterCleaners(ctx);
    ctx.commandLine = commandLine.SwitchText(ctx.actionTable);
    // The log folder comes before the store and reads the registry, so log lines written during
    // start-up have a place.
    ChooseLogFolder(ctx);
    MigrateCleanerSettings(ctx);
    ctx.start.shiftHeld = ReadShiftFlag(ctx);
    // From here on, settings come from the chosen store, so every step that reads them follows.
    ChooseStore(ctx);

    CreateActionBoxes(ctx.actions, ctx.actionTable);
    if (ctx.dispatch->createOwnFolderBoxes) ctx.dispatch->createOwnFolderBoxes(ctx);
    DecideAvailability(ctx);
    LoadLanguage(ctx);
    ReadSwitches(ctx);
    // The options as read give the fingerprint that ExitSequence compares with the current one to
    // see whether anything changed.
    ctx.start.optionsFingerprint.clear();
    ReadOptions(ctx, ctx.start.optionsFingerprint);
    ctx.actions.shownCategory = 1;

    // Holding SHIFT drops all parameters, so the start becomes interactive.
    std::string parameterText = ctx.start.shiftHeld ? "" : UpperCase(commandLine.Text());
    const long autoUpdate = GetConfigNumber(ctx, "AutoUpdate");
    // The update check runs only for "AutoUpdate" 2 or more, with one less as its argument (3
    // gives 2). A result of 1 marks a newer version and drops the parameters, so the window opens.
    if (autoUpdate >= 2 && ctx.dispatch->checkForUpdate &&
        ctx.dispatch->checkForUpdate(ctx, ctx.update, static_cast<int>(autoUpdate) - 1) == 1) {
        ctx.start.newerVersionFound = true;
        parameterText.clear();
    }
    // The menu keeps the value clamped to 1..3, so a stored 0 shows as 1.
    ctx.menu.autoUpdate = Entry1To3(ctx, "AutoUpdate");
    parameterText = CleanParameterText(ctx, parameterText);

    // Dropped items are tried first; when they take the parameters, the run ends here.
    if (!parameterText.empty() && RunDroppedItems(ctx, commandLine, parameterText))
        return StartRoad::DroppedItems;
    // Codes are read from the command line's switch text, and not at all once no parameters
    // remain.
    ctx.start.codes = EvaluateCodes(ctx, parameterText.empty() ? "" : UpperCase(ctx.commandLine));
    SetGroupPlugInsCheckBoxes(ctx);
    FillListbox(ctx, true);
    ctx.actions.listReady = true;

    // Beside codes, an argument that is neither a switch nor a dropped item is a typo that must
    // not let the run go ahead as if it were not there.
    if (ctx.start.codes.RunRequested() && commandLine.OnlySwitches(ctx.actionTable)) {
        RunUnattended(ctx, parameterText);
        return StartRoad::Unattended;
    }
    // Only parameters that none of the roads above took are left here.
    if (parameterText.empty()) {
        PrepareInteractiveStart(ctx);
        return StartRoad::Interactive;
    }
    ctx.services.ui.ShowMessage(ctx.language.Message(msg::kInvalidParameter), " Kehrwisch",
                                MessageKind::Information);
    return StartRoad::InvalidParameter;
}

bool WasInteractiveStart(Context& ctx, const CommandLine& commandLine) {
    const std::string text = UpperCase(commandLine.Text());
    // Without "/INI", only an empty command line counts. Unlike CleanParameterText, /APPDATA and
    // /SHUTDOWN are not removed first, so a start with them does not count.
    if (text.find("/INI") == std::string::npos) return text.empty();
    if (Trim(text) == "/INI") return true;
    return ctx.store.iniMode && Without(text, " \"") == IniSwitchText(ctx);
}

void ExitSequence(Context& ctx, const CommandLine& commandLine, bool windowMinimised) {
    if (WasInteractiveStart(ctx, commandLine)) {
        if (GetConfig(ctx, kSection, "SaveOnExit") == "1") {
            // The position is stored only from a window that is not minimised; height and width
            // are not written here.
            if (!windowMinimised) {
                SetConfig(ctx, kSection, "Top", static_cast<std::int32_t>(ctx.placement.top));
                SetConfig(ctx, kSection, "Left", static_cast<std::int32_t>(ctx.placement.left));
            }
            SaveOptionsOrTell(ctx);
        } else if (GetConfig(ctx, kSection, "SaveMessage") != "0") {
            const std::string current = OptionsFingerprint(ctx);
            // No question is asked while an update is pending.
            if (current != ctx.start.optionsFingerprint && !ctx.update.request.pending) {
                const Language& l = ctx.language;
                const std::string yes = l.Message(msg::kYes), no = l.Message(msg::kNo),
                                  optOutCaption = l.Message(msg::kDontShowAgain);
                bool optOut = false;
                const Answer answer = ctx.services.ui.AskWithOptOut(
                    {"Wollen Sie die veränderten Einstellungen\r\nvor dem Beenden speichern?",
                     " Kehrwisch", yes, no, optOutCaption},
                    optOut);
                if (answer == Answer::Yes) SaveOptionsOrTell(ctx);
                // The opt-out is stored as "0" whatever the answer, so later exits skip the
                // question.
                if (optOut) SetConfig(ctx, kSection, "SaveMessage", "0");
            }
            // The kept fingerprint follows the current options, so a second exit step without
            // changes does not ask again.
            ctx.start.optionsFingerprint = current;
        }
    }
    // A pending update starts after the settings step and is then cleared, so it starts once;
    // without a startUpdate handler it is only cleared.
    if (ctx.update.request.pending) {
        if (ctx.dispatch->startUpdate) ctx.dispatch->startUpdate(ctx, ctx.update);
        ctx.update.request.pending = false;
    }
}

std::string MainWindowCaption(Context& ctx) {
    // "MainTool" set to "BF" gives a fixed caption with no version.
    if (GetConfig(ctx, kSection, "MainTool") == "BF") return "Kehrwisch for Brunnfeld";
    return "Kehrwisch " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
           "." + std::to_string(kVersionRevision) + kVersionSuffix;
}

}  // namespace kw
