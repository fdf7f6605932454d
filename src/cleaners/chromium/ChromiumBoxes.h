#pragma once
// The Chromium family: cookies, cache, history, typed addresses, download list, form entries and
// sessions of every chosen profile.

#include "session/ActionTable.h"

namespace kw {

extern const BoxArrayDeclaration kChromiumBoxes;

}  // namespace kw
