#pragma once
// Socket notifications through the window's event loop (QSocketNotifier), one at a time: while a
// notification of a socket is handled, the socket's notifiers are off, so that a message box
// opened by the handler cannot deliver the next one into the middle of it.

#include <QPointer>
#include <QSocketNotifier>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/Network.h"

namespace kw::ui {

class QtSocketWatcher : public platform::SocketWatcher {
  public:
    ~QtSocketWatcher() override;
    void Watch(int handle, unsigned interest, Callback callback) override;
    void Unwatch(int handle) override;

  private:
    struct Entry {
        QPointer<QSocketNotifier> read;
        QPointer<QSocketNotifier> write;
        std::shared_ptr<Callback> callback;
        unsigned interest = 0;
        bool busy = false;
        std::uint64_t generation = 0;
    };

    void Deliver(int handle, std::uint64_t generation, unsigned ready);
    static void Enable(Entry& entry);
    static void Drop(Entry& entry);

    std::map<int, Entry> entries_;
    std::uint64_t nextGeneration_ = 1;
};

}  // namespace kw::ui
