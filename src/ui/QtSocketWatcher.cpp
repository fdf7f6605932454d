/*
 * Keeps one pair of read and write notifiers per socket handle and routes their signals to that
 * handle's callback. Each entry gets a generation number when it is created, so signals from a
 * dropped entry's notifiers never reach a later entry with the same handle. While a callback runs,
 * the entry is busy and both notifiers are off; afterwards they follow the interest again.
 */
#include "ui/QtSocketWatcher.h"

#include <utility>

namespace kw::ui {

QtSocketWatcher::~QtSocketWatcher() {
    for (auto& [handle, entry] : entries_) Drop(entry);
}

void QtSocketWatcher::Watch(int handle, unsigned interest, Callback callback) {
    auto [it, added] = entries_.try_emplace(handle);
    Entry& entry = it->second;
    if (added) {
        entry.generation = nextGeneration_++;
        const std::uint64_t generation = entry.generation;
        entry.read = new QSocketNotifier(handle, QSocketNotifier::Read);
        entry.write = new QSocketNotifier(handle, QSocketNotifier::Write);
        QObject::connect(entry.read, &QSocketNotifier::activated,
                         [this, handle, generation] { Deliver(handle, generation, kReadable); });
        QObject::connect(entry.write, &QSocketNotifier::activated,
                         [this, handle, generation] { Deliver(handle, generation, kWritable); });
    }
    entry.interest = interest;
    entry.callback = std::make_shared<Callback>(std::move(callback));
    // Inside the handle's own callback the notifiers stay off, and Deliver enables them when the
    // callback returns.
    if (!entry.busy) Enable(entry);
}

void QtSocketWatcher::Unwatch(int handle) {
    const auto it = entries_.find(handle);
    if (it == entries_.end()) return;
    Drop(it->second);
    entries_.erase(it);
}

void QtSocketWatcher::Deliver(int handle, std::uint64_t generation, unsigned ready) {
    auto it = entries_.find(handle);
    if (it == entries_.end() || it->second.generation != generation || it->second.busy) return;
    Entry& entry = it->second;
    // The copy keeps the callback alive if it calls Watch and so replaces entry.callback while it
    // runs.
    const std::shared_ptr<Callback> callback = entry.callback;
    entry.busy = true;
    entry.read->setEnabled(false);
    entry.write->setEnabled(false);
    (*callback)(ready);
    // The handler may have stopped the watch, or a new socket may have the same handle now.
    it = entries_.find(handle);
    // Example: the callback unwatches handle 7 (generation 1) and watches it again, which makes
    // generation 2. The entry found now is not the busy one, so it is left as Watch set it.
    if (it == entries_.end() || it->second.generation != generation) return;
    it->second.busy = false;
    Enable(it->second);
}

void QtSocketWatcher::Enable(Entry& entry) {
    entry.read->setEnabled((entry.interest & kReadable) != 0);
    entry.write->setEnabled((entry.interest & kWritable) != 0);
}

void QtSocketWatcher::Drop(Entry& entry) {
    // A notifier may be the one whose signal runs now: it goes when the loop gets its turn.
    for (QSocketNotifier* notifier : {entry.read.data(), entry.write.data()}) {
        if (!notifier) continue;
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
}

}  // namespace kw::ui
