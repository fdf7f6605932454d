/*
 * Builds the plug-in list window's content and answers its buttons, without any widgets. Load
 * fills the check list from the section names of the own plug-in file and then the shipped one.
 * For each added item it keeps one description in the same order, so an item's index also selects
 * its tooltip. Check walks each listed plug-in's section lines and ticks or unticks items by the
 * verdict of CheckLine. Apply turns the ticked items and the stored PlugIns setting into a new
 * setting value; Load must run before the others have items to work on.
 */
#include "plugins/PlugInListWindow.h"

#include <algorithm>

#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/IniLines.h"
#include "config/RegistryAccess.h"
#include "config/SpecialFolders.h"
#include "plugins/PlugInChoice.h"
#include "plugins/PlugInFiles.h"
#include "plugins/PlugInLine.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"
#include "text/Split.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

// The key under which Size reads and StoreSize stores the window's size.
constexpr std::string_view kSizeKey = "PL_Window";

}  // namespace

bool PlugInListWindow::CanOpen(Session& session) { return AnyPlugInFileExists(session); }

std::string PlugInListWindow::NoPlugInFileText(Session& session) {
    return ExpandMessage(session.language.Message(msg::kNoPlugInFile));
}

void PlugInListWindow::Load() {
    // Starting from an empty list and empty descriptions makes a repeated Load rebuild the list
    // instead of appending to it.
    list_ = CheckList();
    descriptions_.clear();
    for (const std::string& file : {OwnPlugInFile(session_), ShippedPlugInFile(session_)}) {
        // A file that fails PlugInFileFits adds nothing, and the other file is still read.
        if (!PlugInFileFits(session_, file)) continue;
        std::vector<std::string> names = ReadIniSectionNames(session_, file);
        // The sort is stable, so names that differ only in case, such as "abc" and "ABC", keep the
        // order they have in the file.
        std::stable_sort(
            names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
        for (const std::string& name : names) {
            if (Trim(name).empty() || EqualsIgnoreCase(name, kVersionSection)) continue;
            // A name already listed, in any case, is skipped. The own file is read first, so its
            // plug-in wins over a shipped one of the same name, and a duplicate within one file is
            // listed once.
            if (std::any_of(
                    list_.Items().begin(), list_.Items().end(),
                    [&](const CheckList::Item& item) { return EqualsIgnoreCase(item.text, name); }))
                continue;
            // Captions are compared exactly, with case, against the main window's box captions.
            const bool hasBox = std::find(boxCaptions_.begin(), boxCaptions_.end(),
                                          CaptionOfPlugIn(name)) != boxCaptions_.end();
            list_.Add(name, hasBox);
            // Pushed right after Add, so descriptions_ stays index-aligned with the list items.
            descriptions_.push_back(
                PlugInDescription(session_, file, name, DescriptionSource::FileOnly));
        }
    }
    list_.ResetApply();
}

std::string PlugInListWindow::Description(std::size_t index) const {
    // An index past the descriptions gives an empty tooltip instead of reading out of range.
    return index < descriptions_.size() ? descriptions_[index] : "";
}

PlugInListWindow::Found PlugInListWindow::CheckLine(const std::string& item,
                                                    std::string_view value) {
    // A value starting with HKEY in any case is a registry check of the form root|subkey. It is
    // Yes when that key exists and No for an unknown root; fewer than two fields stop asking this
    // plug-in's lines.
    if (UpperCase(value.substr(0, 4)) == "HKEY") {
        const std::vector<std::string_view> fields = Split(value, "|");
        if (fields.size() < 2) return Found::Stop;
        const std::optional<RegRoot> root = RegRootFromName(fields[0]);
        return root && RegKeyExists(session_, *root, fields[1]) == platform::kErrorSuccess
                   ? Found::Yes
                   : Found::No;
    }
    // An empty value tells nothing, and the next CHECK line is asked.
    if (value.empty()) return Found::Skip;
    bool notFound = false;
    // Any other value is a path whose path variables are replaced first. A variable that cannot be
    // replaced is logged, and the line is skipped, leaving the tick as it was.
    const std::string path = ReplacePathVariables(session_, value, notFound);
    if (notFound) {
        WriteErrorLogFile(session_,
                          "Fehler bei Check PlugIn: Variable bei " + item + " nicht gefunden");
        return Found::Skip;
    }
    return FileExists(session_, path) ? Found::Yes : Found::No;
}

void PlugInListWindow::Check() {
    for (std::size_t i = 0; i < list_.Items().size(); ++i) {
        const std::string item = list_.Items()[i].text;
        for (const std::string& line : FindPlugInSection(session_, item).lines) {
            // Only lines whose key begins with CHECK in any case, such as CHECK1=..., are asked.
            if (!UpperCase(line.substr(0, 5)).starts_with("CHECK")) continue;
            const Found found = CheckLine(item, LineValue(line));
            if (found == Found::Stop) break;
            if (found == Found::Skip) continue;
            // Each answering line sets the tick and a Yes ends the search, so a No is overwritten
            // by any later Yes and stays only when every answering line says No.
            list_.SetTickedForUser(i, found == Found::Yes);
            if (found == Found::Yes) break;
        }
    }
}

std::string PlugInListWindow::Apply() {
    std::vector<std::string> names;
    for (const CheckList::Item& item : list_.Items())
        if (item.ticked) names.push_back(item.text);
    // Only the ticked names are handed on; ActivatedPlugIns combines them with the current PlugIns
    // value of kSection.
    return ActivatedPlugIns(names, GetConfig(session_, kSection, "PlugIns"));
}

ListWindowSize PlugInListWindow::Size() const { return ReadListWindowSize(session_, kSizeKey); }

void PlugInListWindow::StoreSize(const ListWindowSize& size) {
    StoreListWindowSize(session_, kSizeKey, size);
}

// The caption, counter label and button texts come from the loaded language's message table.
std::string PlugInListWindow::Caption() const {
    return "  Kehrwisch - " + session_.language.Message(msg::kPlugInListTitle);
}
std::string PlugInListWindow::CounterLabel() const {
    return session_.language.Message(msg::kPlugInCounter);
}
std::string PlugInListWindow::ApplyCaption() const {
    return session_.language.Message(msg::kActivate);
}
std::string PlugInListWindow::CheckCaption() const {
    return session_.language.Message(msg::kCheckPlugIns);
}
std::string PlugInListWindow::CheckToolTip() const {
    return session_.language.Message(msg::kCheckPlugInsTip);
}

}  // namespace kw
