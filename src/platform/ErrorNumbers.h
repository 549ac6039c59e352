#pragma once

#include <cstdint>

// The numbers a RuntimeError carries. They follow the classic BASIC run-time
// error numbering so that a user who reports "Error #53" is understood; the
// launcher's own conditions use numbers from 31000 on. These numbers are
// stable: they are shown to users in the error report box.
namespace pelk::err {

inline constexpr std::int32_t kOverflow = 6;            // a number outside the 32-bit range
inline constexpr std::int32_t kTypeMismatch = 13;       // a text that is not a number
inline constexpr std::int32_t kBadFileName = 52;        // a path the system rejects
inline constexpr std::int32_t kFileNotFound = 53;
inline constexpr std::int32_t kDeviceIo = 57;
inline constexpr std::int32_t kFileExists = 58;
inline constexpr std::int32_t kDiskFull = 61;
inline constexpr std::int32_t kPermissionDenied = 70;
inline constexpr std::int32_t kPathFileAccess = 75;     // folder not empty, file in use, other access faults
inline constexpr std::int32_t kPathNotFound = 76;
inline constexpr std::int32_t kObjectNotSet = 91;       // an archive or folder that could not be opened
inline constexpr std::int32_t kCannotCreateObject = 429; // a module (web dialogs, ZIP) could not be loaded

inline constexpr std::int32_t kProgramStart = 31001;    // a program could not be started
inline constexpr std::int32_t kUnsafeArchive = 31002;   // an archive entry would land outside the target
inline constexpr std::int32_t kDamagedArchive = 31003;  // an archive entry could not be read
inline constexpr std::int32_t kProcessQuery = 31004;    // the process table could not be read
inline constexpr std::int32_t kUnverifiedPackage = 31011;  // a package or key whose signature does not check out
inline constexpr std::int32_t kCryptoFailure = 31012;   // the signature library could not do its work
inline constexpr std::int32_t kPublishRefused = 31013;  // the publishing tool refuses its input

}  // namespace pelk::err
