#pragma once
// DOS attributes on a POSIX host, as Wine keeps them: directory, archive, read-only and reparse
// point come from the mode; hidden and system live in the extended attribute user.DOSATTRIB
// ("0x2" style text); a name starting with "." reads hidden while no such attribute is stored.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace kw::platform {

EntryKind KindOfMode(mode_t mode);

/// Kind, the attributes the mode gives, size and times (the host keeps no creation time: the
/// last write stands in for it, as Wine reports it).
void FillFromStat(const struct stat& status, FindData& entry);

/// Hidden and system of the entry at `hostPath` named `name`.
std::uint32_t ReadHiddenSystem(const std::string& hostPath, std::string_view name,
                               bool showDotFiles);

/// Stores the hidden and system bits of `attributes`, or removes the stored value when neither is
/// set. 0 or an errno value; a file system without extended attributes is no error.
int WriteHiddenSystem(const std::string& hostPath, std::uint32_t attributes);

/// The mode that carries the read-only bit of `attributes`: setting it clears every write bit,
/// clearing it gives the owner write access.
mode_t ModeWithReadOnly(mode_t mode, bool readOnly);

}  // namespace kw::platform
