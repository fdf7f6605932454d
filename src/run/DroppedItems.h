#pragma once
// Files and folders handed over on the command line (dropped on the program): after one
// question they are overwritten securely and deleted, and the program ends.

#include <string>
#include <string_view>

namespace kw {

struct Context;
struct CommandLine;

/// The Windows path an argument names: a Windows path stays as it is, a host path (absolute,
/// or relative to the working folder) is mapped into the prefix. "" for an empty argument.
std::string ArgumentPath(Context& ctx, const CommandLine& commandLine, std::string_view argument);

/// The dropped-item run over every argument that is no code or switch. True when at least one
/// of them named an existing file or folder: the program then ends, whether the user agreed or
/// not.
bool RunDroppedItems(Context& ctx, const CommandLine& commandLine, std::string_view parameterText);

}  // namespace kw
