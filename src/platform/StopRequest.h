#pragma once
// Whether the user or the system asked the program to stop (Ctrl+C, a shutdown).

namespace kw::platform {

class StopRequest {
  public:
    virtual ~StopRequest() = default;
    /// True from the moment a stop was asked for; it stays true. Asked from any thread.
    virtual bool Requested() const = 0;
};

}  // namespace kw::platform
