#pragma once
// Files and folders handed over on the command line (dropped on the program): after one
// question they are overwritten securely and deleted, and the program ends.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Context;
struct CommandLine;

/// The Windows path an argument names: a Windows path stays as it is, a host path (absolute,
/// or relative to the working folder) is mapped into the prefix. "" for an empty argument.
std::string ArgumentPath(Context& ctx, const CommandLine& commandLine, std::string_view argument);

/// How many paths the question before a dropped-item run names; the rest it counts.
inline constexpr std::size_t kDropQuestionPaths = 5;

/// The question before a dropped-item run: `question` (message 367), the number of items and
/// the first of them as the user knows them (`shown`: host paths, a folder marked as one).
std::string DropQuestionText(std::string_view question, const std::vector<std::string>& shown);

/// The dropped-item run over every argument that is no code or switch. True when at least one
/// of them named an existing file or folder: the program then ends, whether the user agreed or
/// not.
bool RunDroppedItems(Context& ctx, const CommandLine& commandLine, std::string_view parameterText);

}  // namespace kw
