#pragma once
// `mdl_prozesslist`: whether a program runs (TASK) and ending one (KILLPROCESS).

#include <string_view>

namespace kw {

struct Session;

/// `IsTaskRunning`: a process whose program file name equals `programName` (any case) runs.
bool IsTaskRunning(Session& ctx, std::string_view programName);

/// `KillProcess`: the first process (in the order of the list) whose program file name contains
/// `text` (any case). In a preview: true when there is one, nothing is ended. Otherwise false,
/// after asking that process to end; only this user's processes are ever ended. The first
/// process (id 1), this program and its parents are passed by, each with an error-log line.
bool KillProcess(Session& ctx, std::string_view text);

}  // namespace kw
