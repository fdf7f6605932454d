#pragma once
// Further programs.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kProgsBoxes;

}  // namespace kw
