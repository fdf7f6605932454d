#pragma once
// The own folders: four fixed boxes, and box 5 standing for every further folder (NOWN).

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kOwnFolderBoxes;

}  // namespace kw
