#pragma once
// Starting a program or opening a document ("Open" verb) without a shell.

#include <string>
#include <string_view>
#include <vector>

namespace kw::platform {

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    /// Starts `program` (a Windows path, or a bare name searched on the search path) with the
    /// arguments exactly as given, or opens a document or address with the desktop's opener.
    /// Nothing is waited for; false when nothing could be started.
    virtual bool Start(std::string_view program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace kw::platform
