#pragma once
// Windows: recycle bin, temp folders, the Run list, recent documents and the registry's lists.
// A double-click on the category goes by box 2, as box 1 may not be available. The help lists the
// Office box LU here, beside the other lists of recent files.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kWindowsBoxes;

}  // namespace kw
