#pragma once
// Multimedia programs; box 5 is never shown.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kMultimediaBoxes;

}  // namespace kw
