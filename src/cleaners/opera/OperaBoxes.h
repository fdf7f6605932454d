#pragma once
// Opera up to version 12: cookies, cache, history, typed addresses, download list.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kOperaBoxes;

}  // namespace kw
