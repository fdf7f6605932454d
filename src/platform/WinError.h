#pragma once
// Windows error numbers, the status values of the platform services. The core writes them into
// the error log by number, so they keep their Windows meaning on every platform.

#include <cstdint>
#include <string>

namespace kw::platform {

using WinError = std::uint32_t;

inline constexpr WinError kErrorSuccess = 0;
inline constexpr WinError kErrorFileNotFound = 2;
inline constexpr WinError kErrorPathNotFound = 3;
inline constexpr WinError kErrorAccessDenied = 5;
inline constexpr WinError kErrorInvalidHandle = 6;
inline constexpr WinError kErrorNotEnoughMemory = 8;
inline constexpr WinError kErrorWriteFault = 29;
inline constexpr WinError kErrorSharingViolation = 32;
inline constexpr WinError kErrorNotSupported = 50;
inline constexpr WinError kErrorFileExists = 80;
inline constexpr WinError kErrorInvalidParameter = 87;
inline constexpr WinError kErrorDiskFull = 112;
inline constexpr WinError kErrorInvalidName = 123;
inline constexpr WinError kErrorDirNotEmpty = 145;
inline constexpr WinError kErrorAlreadyExists = 183;
inline constexpr WinError kErrorMoreData = 234;
inline constexpr WinError kErrorNoMoreItems = 259;
inline constexpr WinError kErrorDirectory = 267;
inline constexpr WinError kErrorBadDb = 1009;
inline constexpr WinError kErrorBadKey = 1010;
inline constexpr WinError kErrorCantOpen = 1011;
inline constexpr WinError kErrorCantRead = 1012;
inline constexpr WinError kErrorCantWrite = 1013;
inline constexpr WinError kErrorKeyDeleted = 1018;
inline constexpr WinError kErrorLockViolation = 33;

/// The Windows error number that stands for a POSIX errno value.
WinError WinErrorFromErrno(int err);

/// A short German description of a Windows error number, as the error log shows it.
std::string WinErrorText(WinError code);

}  // namespace kw::platform
