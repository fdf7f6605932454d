#pragma once
// Header names, schemes and the bytes of other programs' files are compared in ASCII case only.

#include <string>
#include <string_view>

namespace kw {

/// ASCII letters in lower case, every other byte as it is: positions stay the same.
std::string AsciiLowerCase(std::string_view bytes);

}  // namespace kw
