#include "cleaners/mozilla/NetscapeProfileWindow.h"

#include "cleaners/mozilla/NetscapeProfiles.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {

void NetscapeProfileWindow::Load() {
    list_ = CheckList();
    std::vector<std::string> paths;
    for (const std::string& path : ChosenNetscapeProfiles(ctx_))
        if (PathExists(ctx_, path)) paths.push_back(path);
    const std::size_t chosen = paths.size();
    AddNetscapeProfiles(ctx_, paths);
    for (std::size_t i = 0; i < paths.size(); ++i) list_.Add(paths[i], i < chosen);
    Apply();
}

void NetscapeProfileWindow::Apply() {
    std::vector<std::string> ticked;
    for (const CheckList::Item& item : list_.Items())
        if (item.ticked) ticked.push_back(item.text);
    StoreChosenNetscapeProfiles(ctx_, ticked);
    list_.ResetApply();
}

std::string NetscapeProfileWindow::Caption() const {
    return "  Kehrwisch - " + ctx_.language.Message(msg::kProfileWindowTitle);
}
std::string NetscapeProfileWindow::ApplyCaption() const {
    return ctx_.language.Message(msg::kProfileApply);
}
std::string NetscapeProfileWindow::CloseCaption() const {
    return ctx_.language.Message(msg::kProfileClose);
}
std::string NetscapeProfileWindow::TickAllTip() const {
    return ctx_.language.Message(msg::kTickAll);
}
std::string NetscapeProfileWindow::TickNoneTip() const {
    return ctx_.language.Message(msg::kTickNone);
}

}  // namespace kw
