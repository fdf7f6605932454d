#include "platform/posix/StopSignals.h"

namespace kw::platform {
namespace {

volatile sig_atomic_t stopAsked = 0;

extern "C" void NoteStopSignal(int) { stopAsked = 1; }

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

bool StopSignals::Requested() const { return stopAsked != 0; }

}  // namespace kw::platform
