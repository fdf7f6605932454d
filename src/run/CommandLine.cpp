/*
 * Reads and writes the command-line form of the action choice. Arguments are checked against the
 * fixed switch words and the table's action codes, and codes are found in upper-cased text as
 * "/CODE". EvaluateCodes builds a CodeChoice for an unattended run. SetOptions ticks the boxes a
 * stored or given text names, and GetParams writes the ticked choice back as stored forms joined
 * by "/".
 */
#include "run/CommandLine.h"

#include <algorithm>

#include "cleaners/windows/WindowsBoxes.h"
#include "config/ConfigStore.h"
#include "ownfolders/OwnFolderBoxes.h"
#include "plugins/PlugInCategory.h"
#include "run/Choice.h"
#include "run/Cleaners.h"
#include "run/Context.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

constexpr std::string_view kSwitchWords[] = {"ALL", "PLI",     "HIDDEN", "SHUTDOWN",
                                             "INI", "APPDATA", "NOSHIFT"};

bool IsKnownWord(const ActionTable& table, std::string_view upperWord) {
    for (std::string_view word : kSwitchWords)
        if (word == upperWord) return true;
    for (const ActionSpec& action : table.Actions())
        if (!action.code.empty() &&
            (action.code == upperWord || UpperCase(action.storedForm) == upperWord))
            return true;
    return false;
}

// Keeps empty pieces: "A//B" gives "A", "" and "B", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::string JoinArguments(const std::vector<std::string>& arguments,
                          const ActionTable* switchesOf) {
    std::string text;
    for (const std::string& argument : arguments) {
        // With a table, arguments that are not switches are left out.
        if (switchesOf && !IsSwitchArgument(*switchesOf, argument)) continue;
        if (!text.empty()) text += ' ';
        const bool quote = argument.find(' ') != std::string::npos;
        text += quote ? "\"" + argument + "\"" : argument;
    }
    return text;
}

// Whether any box from index first to the end of the array is ticked; used for group actions whose
// boxes follow their own index.
bool AnyTicked(const ClearingModel& model, BoxArray array, int first) {
    for (int i = first; i <= model.Count(array); ++i)
        if (model.Ticked(array, i)) return true;
    return false;
}

}  // namespace

std::string CommandLine::Text() const { return JoinArguments(arguments, nullptr); }

std::string CommandLine::SwitchText(const ActionTable& table) const {
    return JoinArguments(arguments, &table);
}

bool CommandLine::OnlySwitches(const ActionTable& table) const {
    // Blank or empty arguments count as switches, so no arguments at all also gives true.
    return std::all_of(arguments.begin(), arguments.end(), [&table](const std::string& argument) {
        return argument.find_first_not_of(' ') == std::string::npos ||
               IsSwitchArgument(table, argument);
    });
}

bool IsSwitchArgument(const ActionTable& table, std::string_view argument) {
    if (!argument.starts_with('/')) return false;
    bool anyWord = false;
    for (std::string_view piece : Split(argument.substr(1), '/')) {
        const std::string upper = UpperCase(piece);
        if (std::string_view(upper).find_first_not_of(' ') == std::string_view::npos) continue;
        // An INI name runs to the next "/" and may hold blanks and backslashes.
        if (upper.starts_with("INI:")) {
            anyWord = true;
            continue;
        }
        for (std::string_view word : Split(upper, ' ')) {
            if (word.empty()) continue;
            if (!IsKnownWord(table, word)) return false;
            anyWord = true;
        }
    }
    // At least one word is needed, so "/" alone is no switch; "/ALL/INI:my dir" is one, "/ALL XYZ"
    // is not unless XYZ is a known word.
    return anyWord;
}

bool CodePresent(std::string_view upperText, std::string_view code) {
    const std::string needle = "/" + std::string(code);
    for (std::size_t at = upperText.find(needle); at != std::string_view::npos;
         at = upperText.find(needle, at + 1)) {
        // Every code but FP matches as a prefix, so "/ALLX" contains ALL; FP must be followed by
        // the end, "/" or a blank, so "/FPX" is skipped and the search goes on.
        if (code != "FP") return true;
        const std::size_t next = at + needle.size();
        if (next == upperText.size() || upperText[next] == '/' || upperText[next] == ' ')
            return true;
    }
    return false;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return UpperCase(text).find(UpperCase(part)) != std::string::npos;
}

CodeChoice EvaluateCodes(Context& ctx, std::string_view parameterText) {
    CodeChoice choice;
    std::string text(parameterText);
    if (ContainsIgnoreCase(text, "/HIDDEN")) {
        // "/HIDDEN" replaces the given text by the stored Options setting with "/PLI" added, so
        // the saved choice and the plug-ins are taken.
        text = GetConfig(ctx, kSection, "Options") + "/PLI";
        choice.hidden = true;
    }
    text = UpperCase(text);
    for (const ActionSpec& action : ctx.actionTable.Actions()) {
        if (action.code.empty()) continue;
        // STMP is not chosen when Windows box 3 is unavailable.
        if (action.code == "STMP" && !ctx.actions.Available(ArrayOf(ctx, kWindowsBoxes), 3))
            continue;
        if (!CodePresent(text, action.code)) continue;
        choice.chosen.insert({action.array, action.index});
        choice.anyCode = true;
    }
    choice.plugIns = CodePresent(text, "PLI");
    choice.all = CodePresent(text, "ALL");
    return choice;
}

std::string GetParams(Context& ctx, bool link) {
    const ClearingModel& model = ctx.actions;
    // When link is set and "Alles löschen" is ticked the result is just "All"; otherwise the text
    // starts with "ALL" and the ticked actions follow.
    if (model.clearAll && link) return "All";
    std::string text = model.clearAll ? "ALL" : "";
    for (const ActionSpec& action : ctx.actionTable.Actions()) {
        if (action.storedForm.empty()) continue;
        bool chosen;
        // Plug-ins count only while the plug-in boxes are active; a group action counts when any
        // box from its index on is ticked; Windows box 3 must also be available.
        if (action.array == ArrayOf(ctx, kPlugInBoxes))
            chosen = model.plugInsActive && AnyTicked(model, action.array, action.index);
        else if (action.group)
            chosen = AnyTicked(model, action.array, action.index);
        else if (action.array == ArrayOf(ctx, kWindowsBoxes) && action.index == 3)
            chosen = model.Available(action.array, action.index) &&
                     model.Ticked(action.array, action.index);
        else
            chosen = model.Ticked(action.array, action.index);
        if (!chosen) continue;
        if (!text.empty()) text += '/';
        text += action.storedForm;
    }
    return text;
}

void SetOptions(Context& ctx, bool shiftFlag) {
    std::string text = GetConfig(ctx, kSection, "Options");
    const std::string& commandLine = ctx.commandLine;
    // With shiftFlag the command line replaces the stored options, unless it names /HIDDEN or
    // /INI.
    if (!commandLine.empty() && shiftFlag && !ContainsIgnoreCase(commandLine, "/HIDDEN") &&
        !ContainsIgnoreCase(commandLine, "/INI"))
        text = commandLine;
    if (text.empty()) return;
    text = UpperCase(text);
    ClearingModel& model = ctx.actions;
    for (const ActionSpec& action : ctx.actionTable.Actions()) {
        // NOWN and PLI keep the ticks of their own settings.
        if (action.code.empty() || action.group) continue;
        if (!CodePresent(text, action.code)) continue;
        // RECYCLE is not ticked while the recycle bin is the deletion method.
        if (action.code == "RECYCLE" && ctx.run.method == DeletionMethod::RecycleBin) continue;
        if (action.array == ArrayOf(ctx, kOwnFolderBoxes) &&
            !model.Available(action.array, action.index))
            continue;
        if (action.code == "STMP") {
            if (model.Available(ArrayOf(ctx, kWindowsBoxes), 3))
                model.Box(ArrayOf(ctx, kWindowsBoxes), 3)->ticked = true;
            continue;
        }
        SetTick(ctx, action.array, action.index, true);
    }
    // SetClearAll runs the clear-all handler, which can refuse and leave it unticked.
    if (CodePresent(text, "ALL")) SetClearAll(ctx, true);
}

}  // namespace kw
