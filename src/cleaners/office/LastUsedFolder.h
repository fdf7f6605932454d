#pragma once
// Office's folder of recently used documents (box office(7)).

#include <string>

namespace kw {

struct Session;

/// `GetLastUsedPath`: the folder below AppData\Microsoft\Office that the registry of Office 12.0
/// down to 9.0 names, else "Zuletzt verwendet" or "History" there where one exists; "" when
/// there is none. A registry value that would lead out of Office's folder names none.
std::string GetLastUsedPath(Session& ctx);

/// `clear_LastUsed`: empties the folder (its subfolders go, the folder stays) and reports the
/// files and the bytes freed.
void ClearLastUsed(Session& ctx);

}  // namespace kw
