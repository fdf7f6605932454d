#pragma once
// Internet Explorer: cookies, cache, history, typed addresses, AutoComplete and the index.dat box,
// which registers the emptying of index.dat at the next start.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kIEBoxes;

}  // namespace kw
