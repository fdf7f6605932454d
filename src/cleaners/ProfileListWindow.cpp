/*
 * Fills a check list from a profile source and writes the ticked entries back through that source.
 * Load builds the list and then calls Apply at once, so the stored choice matches the list from
 * the start. After that, each Apply stores whatever has been ticked since. Captions come from the
 * session's language messages.
 */
#include "cleaners/ProfileListWindow.h"

#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {

void ProfileListWindow::Load() {
    list_ = CheckList();
    std::vector<std::string> paths;
    for (const std::string& path : source_.chosen(ctx_))
        if (source_.exists(ctx_, path)) paths.push_back(path);
    // The paths up to this count came from the stored choice and get a tick. addFound appends the
    // other found profiles after them, unticked.
    const std::size_t chosen = paths.size();
    source_.addFound(ctx_, paths);
    for (std::size_t i = 0; i < paths.size(); ++i) list_.Add(paths[i], i < chosen);
    Apply();
}

void ProfileListWindow::Apply() {
    std::vector<std::string> ticked;
    for (const CheckList::Item& item : list_.Items())
        if (item.ticked) ticked.push_back(item.text);
    source_.store(ctx_, ticked);
    list_.ResetApply();
}

std::string ProfileListWindow::Caption() const {
    return "  Kehrwisch - " + ctx_.language.Message(source_.titleMessage);
}
std::string ProfileListWindow::ApplyCaption() const {
    return ctx_.language.Message(msg::kProfileApply);
}
std::string ProfileListWindow::CloseCaption() const {
    return ctx_.language.Message(msg::kProfileClose);
}
std::string ProfileListWindow::TickAllTip() const { return ctx_.language.Message(msg::kTickAll); }
std::string ProfileListWindow::TickNoneTip() const { return ctx_.language.Message(msg::kTickNone); }

}  // namespace kw
