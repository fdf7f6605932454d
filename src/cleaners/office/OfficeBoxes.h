#pragma once
// Office: the recent-file lists of its programs and the last used folder (LU, not part of "Alles
// löschen").

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kOfficeBoxes;

}  // namespace kw
