#include "platform/posix/PollSocketLoop.h"

#include <poll.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace kw::platform {

void PollSocketLoop::Watch(int handle, unsigned interest, Callback callback) {
    Entry& entry = entries_[handle];
    if (!entry.callback) entry.generation = nextGeneration_++;
    entry.interest = interest;
    entry.callback = std::make_shared<Callback>(std::move(callback));
}

void PollSocketLoop::Unwatch(int handle) { entries_.erase(handle); }

bool PollSocketLoop::RunOnce(int timeoutMs) {
    if (entries_.empty()) return false;
    std::vector<pollfd> polled;
    std::vector<std::uint64_t> generations;
    for (const auto& [handle, entry] : entries_) {
        short events = 0;
        if (entry.interest & kReadable) events |= POLLIN;
        if (entry.interest & kWritable) events |= POLLOUT;
        polled.push_back({handle, events, 0});
        generations.push_back(entry.generation);
    }
    const int ready = ::poll(polled.data(), polled.size(), timeoutMs);
    if (ready <= 0) return true;  // a timeout, or a signal: the caller decides whether to wait on
    for (std::size_t i = 0; i < polled.size(); ++i) {
        unsigned what = 0;
        // An error or a hang-up shows when the socket is read.
        if (polled[i].revents & (POLLIN | POLLHUP | POLLERR)) what |= kReadable;
        if (polled[i].revents & POLLOUT) what |= kWritable;
        // An earlier callback of this round may have stopped or changed the watch.
        auto it = entries_.find(polled[i].fd);
        if (what == 0 || it == entries_.end() || it->second.generation != generations[i]) continue;
        what &= it->second.interest | kReadable;
        const std::shared_ptr<Callback> callback = it->second.callback;
        if (what) (*callback)(what);
    }
    return !entries_.empty();
}

}  // namespace kw::platform
