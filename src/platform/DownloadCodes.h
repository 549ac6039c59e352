#pragma once

#include <cstdint>

// The codes HttpClient::DownloadToFile returns. 0 is the only success: the
// complete resource is stored at the local path. Every other code is a
// failure, and its range tells where the download broke:
//
//   100 to 999        the server answered with this HTTP status and it was not
//                     a success (404 for a missing package, 500, ...); also a
//                     final redirect status that could not be followed
//   -1 to -9999       the transfer failed: minus the libcurl result code
//                     (-6 host not resolved, -7 connection refused,
//                     -18 body shorter than announced, -28 time-out: no
//                     connection within 10 s, no byte for 15 s, or less than
//                     1 KiB/s on average over the last 30 s; -42 stopped
//                     because the listener wanted it (the user cancelled);
//                     -63 the package is larger than the build setting
//                     PELK_MAX_PACKAGE_BYTES, refused before it is written
//                     when the server announces its length, ...);
//                     on Windows a WinINet failure takes the libcurl code of
//                     the same failure, others -(error - 10000), -2001 to -2999
//   -10000 and below  the local file could not be created, written or put in
//                     place: -10000 minus the system's errno value
//                     (-10002 folder missing, -10021 target is a folder,
//                     -10028 the package is larger than the free space on the
//                     target's disk, refused before it is written when the
//                     server announces its length; -10079 the HTTP module
//                     beside the launcher could not be loaded)
namespace pelk::download {

inline constexpr std::int32_t kComplete = 0;
// The listener asked the transfer to stop: libcurl's number for a transfer
// its progress callback ended, on every system.
inline constexpr std::int32_t kCancelled = -42;
inline constexpr std::int32_t kLocalFileBase = -10000;
// The HTTP module beside the launcher could not be loaded. The number is
// Linux's ELIBACC below kLocalFileBase on every system, so that it reads the
// same wherever it is reported.
inline constexpr std::int32_t kHttpModuleNotLoaded = kLocalFileBase - 79;

inline constexpr std::int32_t FromHttpStatus(long status) { return static_cast<std::int32_t>(status); }
inline constexpr std::int32_t FromTransport(int curlCode) { return -curlCode; }
inline constexpr std::int32_t FromLocalFile(int errnum) { return kLocalFileBase - errnum; }

inline constexpr bool IsHttpStatus(std::int32_t code) { return code >= 100 && code <= 999; }
inline constexpr bool IsTransportFailure(std::int32_t code) { return code < 0 && code > kLocalFileBase; }
inline constexpr bool IsLocalFileFailure(std::int32_t code) { return code <= kLocalFileBase; }

}  // namespace pelk::download
