/*
 * Backs the own-folder filter dialog. Load lists the own folders, and Select reads the chosen
 * folder's filter list from its stored value. Each add, remove or switch writes the stored value
 * at once and reloads the folder list so its marks follow. Filters stay in filters_ in stored
 * order and are joined with "|". SelectedNumber, which is 0 without a selection, ties every read
 * and write to one folder.
 */
#include "ownfolders/OwnFilterWindow.h"

#include <algorithm>

#include "config/ConfigKeys.h"
#include "ownfolders/OwnFlags.h"
#include "ownfolders/OwnFolderSettings.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"
#include "text/Split.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::string_view kRefusedCharacters = "><!?:|/\\\"";

bool IsExclusion(const std::string& filter) { return filter.starts_with('>'); }

}  // namespace

FilterRefusal CheckNewFilter(const std::vector<std::string>& filters, std::string_view text,
                             bool keepFiles) {
    text = Trim(text);
    if (text.find_first_of(kRefusedCharacters) != std::string_view::npos)
        return FilterRefusal::BadCharacter;
    const bool anyExclusion = std::any_of(filters.begin(), filters.end(), IsExclusion);
    // A list holds either only exclusions or only deletions. An exclusion is refused when the list
    // is non-empty and has none, and a plain filter is refused when any exclusion is there.
    if (keepFiles ? !filters.empty() && !anyExclusion : anyExclusion) return FilterRefusal::Mixed;
    // The duplicate check compares the entry with its ">" prefix and ignores case, so "*.TMP" is
    // refused when "*.tmp" is listed.
    const std::string entry = (keepFiles ? ">" : "") + std::string(text);
    if (std::any_of(filters.begin(), filters.end(),
                    [&](const std::string& filter) { return EqualsIgnoreCase(filter, entry); }))
        return FilterRefusal::Twice;
    return FilterRefusal::None;
}

std::string RefusalText(Session& ctx, FilterRefusal refusal) {
    switch (refusal) {
        case FilterRefusal::BadCharacter:
            // Only this refusal names the characters, appended after the message text.
            return ExpandMessage(ctx.language.Message(msg::kFilterBadCharacter)) +
                   "> < ! ? : | / \\ \"";
        case FilterRefusal::Mixed:
            return ExpandMessage(ctx.language.Message(msg::kFilterMixed));
        case FilterRefusal::Twice:
            return ExpandMessage(ctx.language.Message(msg::kFilterTwice));
        case FilterRefusal::None:
            break;
    }
    return "";
}

void OwnFilterWindow::Load() {
    Reload();
    if (!folders_.empty()) Select(0);
}

void OwnFilterWindow::Reload() {
    folders_.clear();
    const std::string flags = OwnSubFolderValue(ctx_);
    for (const OwnFolder& folder : ReadOwnFolders(ctx_)) {
        // An entry is marked "*" when its folder has a stored filter list and "-" otherwise. Its
        // tick is the run's reading of "with subfolders", where a missing position counts as off.
        const bool filtered = !RegValueGetOwnFilter(ctx_, folder.number).empty();
        folders_.push_back(
            {folder.number,
             "(" + std::to_string(folder.number) + (filtered ? ") * " : ") - ") + folder.path,
             SwitchesForRun(flags, folder.number).withSubfolders});
    }
    // A selection past the new end is dropped; filters_ keeps the list read last.
    if (selected_ && *selected_ >= folders_.size()) selected_.reset();
}

int OwnFilterWindow::SelectedNumber() const { return selected_ ? folders_[*selected_].number : 0; }

void OwnFilterWindow::Select(std::size_t index) {
    if (index >= folders_.size()) return;
    selected_ = index;
    filters_.clear();
    const std::string list = RegValueGetOwnFilter(ctx_, SelectedNumber());
    // An empty stored value yields no filters instead of being split.
    if (!list.empty())
        for (std::string_view filter : Split(list, "|")) filters_.emplace_back(filter);
}

FilterRefusal OwnFilterWindow::AddFilter(std::string_view text, bool keepFiles) {
    // Without a selection or with blank text, nothing is shown or stored, and None is returned
    // just as for an added filter.
    if (SelectedNumber() == 0 || Trim(text).empty()) return FilterRefusal::None;
    const FilterRefusal refusal = CheckNewFilter(filters_, text, keepFiles);
    if (refusal != FilterRefusal::None) {
        ctx_.services.ui.ShowMessage(RefusalText(ctx_, refusal), " Kehrwisch",
                                     MessageKind::Information);
        return refusal;
    }
    filters_.push_back((keepFiles ? ">" : "") + std::string(Trim(text)));
    StoreFilters();
    return FilterRefusal::None;
}

void OwnFilterWindow::RemoveFilter(std::size_t index) {
    if (index >= filters_.size()) return;
    filters_.erase(filters_.begin() + static_cast<std::ptrdiff_t>(index));
    StoreFilters();
}

void OwnFilterWindow::StoreFilters() {
    std::string list;
    for (const std::string& filter : filters_) list += (list.empty() ? "" : "|") + filter;
    RegValueSetOwnFilter(ctx_, SelectedNumber(), list);
    // Reloading updates the "*" or "-" mark of the folder whose list changed.
    Reload();
}

std::string OwnFilterWindow::SubfoldersCaption() const {
    return ctx_.language.Message(msg::kWithSubfolders) + "(" + std::to_string(SelectedNumber()) +
           ")";
}

std::string OwnFilterWindow::StructureCaption() const {
    return ctx_.language.Message(msg::kRemoveEmptied) + "(" + std::to_string(SelectedNumber()) +
           ")";
}

bool OwnFilterWindow::SubfoldersTicked() const {
    // Unlike the folder list's tick, a position missing from flags1 shows ticked here. The case
    // with no selection shows ticked too.
    return ShownTicked(OwnFlags::Parse(OwnSubFolderValue(ctx_)).withSubfolders, SelectedNumber());
}

bool OwnFilterWindow::StructureTicked() const {
    return ShownTicked(OwnFlags::Parse(OwnSubFolderValue(ctx_)).removeEmptied, SelectedNumber());
}

void OwnFilterWindow::SetSubfolders(bool on) {
    if (SelectedNumber() == 0) return;
    StoreOwnSubFolder(ctx_, FlagsAfterSubfolderSwitch(OwnSubFolderValue(ctx_), SelectedNumber(), on,
                                                      OwnFolderCount(ctx_)));
    // Reloads because the folder list's tick shows this switch. The structure switch below is not
    // shown there, so it needs no reload.
    Reload();
}

void OwnFilterWindow::SetStructure(bool on) {
    if (SelectedNumber() == 0) return;
    StoreOwnSubFolder(ctx_, FlagsAfterStructureSwitch(OwnSubFolderValue(ctx_), SelectedNumber(), on,
                                                      OwnFolderCount(ctx_)));
}

}  // namespace kw
