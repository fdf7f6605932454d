#pragma once
// Which loaded library file holds a piece of code: for diagnostics in the error log.

#include <string>

namespace kw::platform {

/// The host path of the executable or shared library that contains `address`, or "" when it
/// cannot be told.
std::string ModuleFileOf(const void* address);

}  // namespace kw::platform
