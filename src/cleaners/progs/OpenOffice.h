#pragma once
// OpenOffice's file history (box progs(5)): the installations of 1.0 and 1.1 that
// "sversion.ini" lists, and the user installation of 2.0.

#include <string_view>

namespace kw {

struct Session;

/// `GetOpenOfficeCount`: the "<URL" entries of the history list in the text of an OpenOffice
/// 1.0 common.xml; 0 when "<History>", "<List" or "</List>" is missing.
double GetOpenOfficeCount(std::string_view text);

/// `Clear_OpenOffice`, then the OpenOffice 2.0 step: one result line per installation found.
void ClearOpenOffice(Session& ctx);

}  // namespace kw
