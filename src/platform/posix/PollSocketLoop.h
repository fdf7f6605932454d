#pragma once
// A socket loop over poll(2): the notifications of one round are delivered one after another on
// the calling thread.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/Network.h"

namespace kw::platform {

class PollSocketLoop : public SocketLoop {
  public:
    void Watch(int handle, unsigned interest, Callback callback) override;
    void Unwatch(int handle) override;
    bool RunOnce(int timeoutMs) override;

  private:
    struct Entry {
        unsigned interest = 0;
        std::shared_ptr<Callback> callback;  ///< kept alive while it runs, even when replaced
        std::uint64_t generation = 0;        ///< tells a reused handle from the one polled
    };
    std::map<int, Entry> entries_;
    std::uint64_t nextGeneration_ = 1;
};

}  // namespace kw::platform
