/*
 * Fills the own-folder list window and maps ticks back to folder numbers. Load rebuilds the check
 * list from the stored folders and records each entry's number in numbers_ at the same position.
 * TickedFolders reads those numbers back for removal. The window size and texts come from the
 * session's settings and language.
 */
#include "ownfolders/OwnListWindow.h"

#include "ownfolders/OwnFolderSettings.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {

constexpr std::string_view kSizeKey = "OWN_Window";

}  // namespace

void OwnListWindow::Load() {
    list_ = CheckList();
    numbers_.clear();
    for (const OwnFolder& folder : ReadOwnFolders(session_)) {
        list_.Add("(" + std::to_string(folder.number) + ") - " + folder.path, false);
        numbers_.push_back(folder.number);
    }
    list_.ResetApply();
}

std::set<int> OwnListWindow::TickedFolders() const {
    std::set<int> ticked;
    // Bounded by both sizes, so list entries without a recorded number are ignored.
    for (std::size_t i = 0; i < list_.Items().size() && i < numbers_.size(); ++i)
        if (list_.Items()[i].ticked) ticked.insert(numbers_[i]);
    return ticked;
}

ListWindowSize OwnListWindow::Size() const { return ReadListWindowSize(session_, kSizeKey); }

void OwnListWindow::StoreSize(const ListWindowSize& size) {
    StoreListWindowSize(session_, kSizeKey, size);
}

std::string OwnListWindow::Caption() const {
    return "  Kehrwisch - " + session_.language.Message(msg::kOwnListTitle);
}
std::string OwnListWindow::CounterLabel() const {
    return session_.language.Message(msg::kOwnListCounter);
}
std::string OwnListWindow::ApplyCaption() const {
    return session_.language.Message(msg::kOwnListApply);
}

}  // namespace kw
