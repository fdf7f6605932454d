#pragma once
// The plug-in commands that reach beyond files: EXECUTE, REGCREATE, TASK, KILLPROCESS.

#include <string_view>

namespace kw {

struct Session;

/// `ExecutePlugInCommand`: starts the program of a prepared EXECUTE line
/// ("EXECUTE=program|parameters|window mode") without a shell and without waiting; in a preview
/// lists "Execute:" & program [& "|" & parameters] instead. The window mode has no meaning here.
void ExecutePlugInCommand(Session& ctx, std::string_view line);

/// `RegCreate`: writes the value of a prepared REGCREATE line ("REGCREATE=root|subkey|value
/// name|data|type"), creating its key; without data only the key. Outside a preview only.
void RegCreate(Session& ctx, std::string_view line, std::string_view name);

}  // namespace kw
