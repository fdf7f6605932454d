/*
 * Holds the state of the Opera profile window: the profile list, the selected tree key and whether
 * the remove and apply buttons are enabled. Load fills the list from ReadOperaProfiles. Clicks and
 * ticks change the selection and the active flags, and AddProfile and RemoveOrChangePath edit the
 * list in memory. Only Apply writes the list back, through SaveOperaProfiles. A tree key holds a
 * profile number and an optional letter for the folder or cache line, and the selection is decoded
 * from that key.
 */
#include "cleaners/opera/OperaProfileWindow.h"

#include <algorithm>

#include "cleaners/opera/OperaProfiles.h"
#include "config/SpecialFolders.h"
#include "platform/WinError.h"
#include "session/ErrorBox.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "text/MessageText.h"

namespace kw {
namespace {

constexpr std::string_view kBoxTitle = " Kehrwisch";

}  // namespace

void OperaProfileWindow::Load() {
    profiles_.clear();
    const std::vector<OperaProfile> stored = ReadOperaProfiles(ctx_);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const OperaProfile& profile = stored[i];
        // Only a profile whose folder is still blank after the standard was filled in is skipped.
        // The kept ones keep their stored position as number, so the numbers may have gaps.
        if (profile.folder.empty() && profile.cache.empty()) continue;
        profiles_.push_back(
            {static_cast<int>(i) + 1, profile.active, profile.folder, profile.cache});
    }
    selected_.clear();
    removeEnabled_ = applyEnabled_ = false;
}

// Line None and Line Profile both give the bare number: profile 3 gives "3", "3a" or "3b".
std::string OperaProfileWindow::Key(int number, Line line) {
    const std::string key = std::to_string(number);
    switch (line) {
        case Line::Folder:
            return key + "a";
        case Line::Cache:
            return key + "b";
        case Line::None:
        case Line::Profile:
            break;
    }
    return key;
}

std::string OperaProfileWindow::ProfileText(const Profile& profile) const {
    return "Opera-Profile " + std::to_string(profile.number);
}

std::string OperaProfileWindow::FolderText(const Profile& profile) const {
    return ctx_.language.Message(msg::kProfilePath) + ": " + profile.folder;
}

std::string OperaProfileWindow::CacheText(const Profile& profile) const {
    return ctx_.language.Message(msg::kCachePath) + ": " + profile.cache;
}

void OperaProfileWindow::Click(const std::string& key) {
    selected_ = key;
    applyEnabled_ = true;
    removeEnabled_ = !key.empty();
}

void OperaProfileWindow::Tick(int number, bool ticked) {
    for (Profile& profile : profiles_)
        if (profile.number == number) profile.ticked = ticked;
    applyEnabled_ = true;
}

// Only the last letter decides the line, so a bare number key names the profile itself.
OperaProfileWindow::Line OperaProfileWindow::SelectedLine() const {
    if (selected_.empty()) return Line::None;
    if (selected_.ends_with('a')) return Line::Folder;
    if (selected_.ends_with('b')) return Line::Cache;
    return Line::Profile;
}

OperaProfileWindow::Profile* OperaProfileWindow::SelectedProfile() {
    const Line line = SelectedLine();
    for (Profile& profile : profiles_)
        if (line != Line::None && Key(profile.number, line) == selected_) return &profile;
    return nullptr;
}

std::string OperaProfileWindow::RemoveCaption() const {
    const Line line = SelectedLine();
    return ctx_.language.Message(
        line == Line::Folder || line == Line::Cache ? msg::kChangePath : msg::kRemoveProfileButton);
}

void OperaProfileWindow::AddProfile() {
    const std::string folder = ctx_.services.ui.ChooseFolder(
        GetOperaStandardPfad(ctx_), ctx_.language.Message(msg::kChooseOperaProfile));
    if (folder.empty()) return;
    // A new profile takes one more than the last number rather than the count. The list stays in
    // rising order, so the number stays unique after removals or gaps from Load.
    const int number = profiles_.empty() ? 1 : profiles_.back().number + 1;
    // The new profile starts unticked, with the cache folder that the standard rules find for the
    // chosen folder.
    profiles_.push_back({number, false, folder, GetOperaStandardCachePfad(ctx_, folder)});
    applyEnabled_ = true;
}

void OperaProfileWindow::RemoveOrChangePath() {
    Profile* profile = SelectedProfile();
    if (!profile) return;
    switch (SelectedLine()) {
        case Line::Profile:
            // This returns directly because RemoveProfile clears removeEnabled_ only when the user
            // confirms, so a declined removal leaves the button enabled.
            return RemoveProfile(*profile);
        case Line::Folder:
            ChangeFolder(*profile);
            break;
        case Line::Cache:
            ChangeCache(*profile);
            break;
        case Line::None:
            return;
    }
    removeEnabled_ = false;
}

void OperaProfileWindow::RemoveProfile(const Profile& profile) {
    const std::string question =
        ExpandMessage(ctx_.language.Message(msg::kRemoveProfile), {{"$Number$", selected_}});
    if (ctx_.services.ui.AskYesNo(question, kBoxTitle) != Answer::Yes) return;
    const int number = profile.number;
    // The number is copied first because the profile reference points into profiles_, whose
    // elements erase_if moves.
    std::erase_if(profiles_, [number](const Profile& p) { return p.number == number; });
    selected_.clear();
    removeEnabled_ = false;
}

void OperaProfileWindow::ChangeFolder(Profile& profile) {
    const std::string folder = ctx_.services.ui.ChooseFolder(
        profile.folder, ctx_.language.Message(msg::kChooseOperaProfile));
    if (folder.empty()) return;
    profile.folder = folder;
    const std::string cache = GetOperaStandardCachePfad(ctx_, folder);
    // The current cache stays when the standard rules find no cache for the new folder or find the
    // same one. Otherwise the cache follows the folder and the user is told.
    if (cache.empty() || cache == profile.cache) return;
    profile.cache = cache;
    ctx_.services.ui.ShowMessage(ExpandMessage(ctx_.language.Message(msg::kOperaCacheAdapted)),
                                 kBoxTitle, MessageKind::Information);
}

void OperaProfileWindow::ChangeCache(Profile& profile) {
    const std::string cache =
        ctx_.services.ui.ChooseFolder(profile.cache, ctx_.language.Message(msg::kChooseOperaCache));
    if (!cache.empty()) profile.cache = cache;
}

void OperaProfileWindow::Apply() {
    std::vector<OperaProfile> profiles;
    for (const Profile& profile : profiles_)
        profiles.push_back({profile.folder, profile.cache, profile.ticked});
    const long status = SaveOperaProfiles(ctx_, profiles);
    if (status != 0) {
        const auto error = static_cast<platform::WinError>(status);
        ShowErrorBox(ctx_, "SaveOperaProfiles", status, platform::WinErrorText(error));
        return;
    }
    applyEnabled_ = false;
}

std::string OperaProfileWindow::Caption() const {
    return " Kehrwisch - " + ctx_.language.Message(msg::kOperaWindowTitle);
}
std::string OperaProfileWindow::AddCaption() const {
    return ctx_.language.Message(msg::kAddProfile);
}
std::string OperaProfileWindow::ApplyCaption() const { return ctx_.language.Message(msg::kApply); }
std::string OperaProfileWindow::CloseCaption() const { return ctx_.language.Message(msg::kClose); }

}  // namespace kw
