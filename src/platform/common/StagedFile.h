#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pelk {

// A file that is written under a hidden temporary name beside its final path
// and put in place in one step, so that the final path only ever shows the
// old file or the complete new one, never a half-written one.
//
// Failures are reported as errno values rather than thrown, because callers
// turn them into different things (a download code, a RuntimeError); on
// Windows the system's error is translated into its errno counterpart, so
// that download codes mean the same on both systems.
class StagedFile {
 public:
  // Creates the temporary file beside finalPath (a native path). On failure
  // error() is non-zero and every further call fails with it.
  explicit StagedFile(std::string finalPath);
  // Deletes the temporary file unless Commit has put it in place.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Appends bytes. Returns false after a failure; error() tells which.
  bool Write(const char* data, std::size_t size);

  // Closes the temporary file and puts it at the final path in one step,
  // replacing a file there. Returns false after a failure; error() tells which, and the
  // final path is left as it was.
  bool Commit();

  // The bytes an unprivileged writer may still add on the file system that
  // holds the temporary file; nothing when the file could not be created or
  // the system does not tell.
  std::optional<std::uint64_t> AvailableBytes() const;

  // The errno value of the first failure; 0 while everything worked.
  int error() const { return error_; }
  const std::string& finalPath() const { return finalPath_; }

 private:
  // Keeps the first failure; returns false for the caller to hand on.
  bool Fail(int errnum) {
    if (error_ == 0) error_ = errnum;
    return false;
  }

  std::string finalPath_;
  std::string tempPath_;
  std::intptr_t file_ = -1;  // the system's descriptor or handle; -1 for none
  int error_ = 0;
  bool committed_ = false;
};

}  // namespace pelk
