#pragma once
// SIGINT and SIGTERM as a stop request: while an object of this class lives, the two signals
// only note that a stop was asked for, so that a run can finish the file in hand, stop before
// the next one and write its logs instead of dying in the middle of a secure deletion.

#include <signal.h>

#include "platform/StopRequest.h"

namespace kw::platform {

class StopSignals : public StopRequest {
  public:
    StopSignals();
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Requested() const override;

  private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace kw::platform
