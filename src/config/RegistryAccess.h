#pragma once
// Typed registry operations on single keys and values (`mdl_Registry`). Each call opens, uses
// and closes its key; failures come back only as the status result, never as a message.
//
// Names and texts are UTF-8 throughout, so there is no choice between narrow and wide registry
// functions to make.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace kw {

struct Session;

using platform::RegRoot;
using platform::WinError;

/// `RegValueGet`: 0 and the value as text: REG_SZ / REG_EXPAND_SZ up to the first NUL (not
/// expanded), REG_BINARY one character per byte (Windows-1252), REG_DWORD as signed decimal,
/// REG_MULTI_SZ its strings joined by CR LF. For any other type `value` stays as it was.
[[nodiscard]] WinError RegValueGet(Session& ctx, RegRoot root, std::string_view subkey,
                                   std::string_view name, std::string& value);

/// The value as `RegValueGet` gives it; empty when it is missing or cannot be read, which is how
/// the program reads a value that is not there.
std::string RegValueText(Session& ctx, RegRoot root, std::string_view subkey,
                         std::string_view name);

/// `RegValueSet`: creates the key when missing, then writes a REG_DWORD. The write's status.
[[nodiscard]] WinError RegValueSet(Session& ctx, RegRoot root, std::string_view subkey,
                                   std::string_view name, std::int32_t value);
/// `RegValueSet` with a text: written as REG_SZ.
[[nodiscard]] WinError RegValueSet(Session& ctx, RegRoot root, std::string_view subkey,
                                   std::string_view name, std::string_view value);

/// `RegValueSetBinary`: the Windows-1252 bytes of `text` and a closing NUL as REG_BINARY, into
/// an existing key only.
[[nodiscard]] WinError RegValueSetBinary(Session& ctx, RegRoot root, std::string_view subkey,
                                         std::string_view name, std::string_view text);

/// `RegValueDelete`: the deletion's status; 0 also when the key cannot be opened.
[[nodiscard]] WinError RegValueDelete(Session& ctx, RegRoot root, std::string_view subkey,
                                      std::string_view name);

/// `RegKeyExists`: 0 when the key can be opened for reading, else the error.
[[nodiscard]] WinError RegKeyExists(Session& ctx, RegRoot root, std::string_view subkey);

enum class KeyCreateResult { Failed = 0, Created = 1, Existed = 2 };
/// `RegKeyCreate`: creates the key (and missing parents) or finds it.
KeyCreateResult RegKeyCreate(Session& ctx, RegRoot root, std::string_view subkey);

/// `RegKeyCountSubkeys` / `RegKeyCountValues`: 0 when the key cannot be opened.
std::uint32_t RegKeyCountSubkeys(Session& ctx, RegRoot root, std::string_view subkey);
std::uint32_t RegKeyCountValues(Session& ctx, RegRoot root, std::string_view subkey);

/// Tells the user once per run that a registry change failed (`error` of the call or of the
/// save): `what` failed, and the file and the reason as the registry names them.
void ReportRegistryFailure(Session& ctx, std::string_view procedure, std::string_view what,
                           WinError error);

/// Ends `batch`: true when what was changed in it is saved (or left to an outer batch); false,
/// with the user told as ReportRegistryFailure tells, when the save failed and so nothing was
/// changed.
[[nodiscard]] bool EndBatchSaved(Session& ctx, platform::Registry::Batch& batch,
                                 std::string_view procedure);

/// Tells the user once per run of every hive that was read without lines it could not read,
/// naming the file and the line; such a hive is not changed.
void ReportUnreadableHives(Session& ctx);

/// `RegRootFromName`: "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
/// "HKEY_USER" (sic, without the final S) and "HKEY_CURRENT_CONFIG", any case; else nothing.
std::optional<RegRoot> RegRootFromName(std::string_view name);

}  // namespace kw
