#pragma once
// The plug-ins: their boxes are made from the plug-in files; PLI stands for all of them. Their
// groups take the categories after theirs, so the array stays last.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kPlugInBoxes;

}  // namespace kw
