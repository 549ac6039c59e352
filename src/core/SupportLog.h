#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace pelk {

// Once the log holds this many bytes, the next line starts a new one.
inline constexpr std::uint64_t kSupportLogLimit = 1024 * 1024;

// The record a support person reads on the seat: {App}\Pelk-launcher.log,
// kept across runs. Appends only, never through a symbolic link.
class SupportLog {
 public:
  SupportLog(FileSystem& files, Clock& clock, std::string app);

  // Appends message, its first line stamped "YYYY-MM-DD hh:mm:ss - " and its
  // further lines indented; empty lines are left out. A log of
  // kSupportLogLimit bytes or more is first renamed to Pelk-launcher.log.1,
  // replacing the older one. Never throws: after the first failure nothing
  // more is written, and TakeFailureNotice says why.
  void Write(const std::string& message);

  // Once after the first failure: a line saying that the log could not be
  // written, naming the operation and the path; nothing before or after.
  std::optional<std::string> TakeFailureNotice();

 private:
  void Append(const std::string& message);
  void RotateWhenFull();
  std::string Stamp();

  FileSystem& files_;
  Clock& clock_;
  std::string app_;
  bool failed_ = false;
  std::optional<std::string> notice_;
};

}  // namespace pelk
