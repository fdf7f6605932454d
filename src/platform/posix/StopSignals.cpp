#include "platform/posix/StopSignals.h"

#include <atomic>

namespace kw::platform {
namespace {

// Lock-free, so a signal handler may set it; read by the thread that deletes ahead too.
std::atomic<bool> stopAsked = false;
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteStopSignal(int) { stopAsked.store(true, std::memory_order_relaxed); }

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: a stop is noticed between files, not inside a write.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

bool StopSignals::Requested() const { return stopAsked.load(std::memory_order_relaxed); }

}  // namespace kw::platform
