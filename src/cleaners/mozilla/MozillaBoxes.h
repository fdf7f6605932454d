#pragma once
// Netscape and the Mozilla family: cookies, cache, history, typed addresses, download list, form
// entries.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kNetscapeBoxes;

}  // namespace kw
