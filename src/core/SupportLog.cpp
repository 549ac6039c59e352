/*
 * Appends stamped messages to the support log file and renames the file to the older log once it
 * has reached the limit; any RuntimeError along the way turns the log off for the rest of the run
 * and leaves one notice for TakeFailureNotice.
 */
#include "core/SupportLog.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>

#include "core/Layout.h"
#include "platform/RuntimeError.h"

namespace pelk {

SupportLog::SupportLog(FileSystem& files, Clock& clock, std::string app)
    : files_(files), clock_(clock), app_(std::move(app)) {}

void SupportLog::Write(const std::string& message) {
  if (failed_) return;
  try {
    RotateWhenFull();
    Append(message);
  } catch (const RuntimeError& error) {
    // The log serves support; losing it must never stop what the launcher does.
    failed_ = true;
    notice_ = "The log could not be written, the launcher goes on without it: " + error.description();
  }
}

// std::exchange hands the notice out and clears it, so it is returned at most once.
std::optional<std::string> SupportLog::TakeFailureNotice() { return std::exchange(notice_, std::nullopt); }

void SupportLog::RotateWhenFull() {
  const std::string path = layout::SupportLogFile(app_);
  // Rotation happens only when the log exists as a regular file of kSupportLogLimit bytes or more.
  if (files_.KindOf(path) != EntryKind::kFile || files_.FileSize(path) < kSupportLogLimit) return;
  files_.Rename(path, layout::OlderSupportLogFile(app_));
}

void SupportLog::Append(const std::string& message) {
  const std::unique_ptr<TextWriter> log = files_.OpenForAppending(layout::SupportLogFile(app_));
  std::istringstream lines(message);
  std::string prefix = Stamp();
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    log->WriteLine(prefix + line);
    // The prefix changes only after a line is written, so "\nA\nB" stamps A and indents B.
    prefix = "    ";
  }
  log->Close();
}

std::string SupportLog::Stamp() {
  const LocalTime now = clock_.Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d - ", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return stamp;
}

}  // namespace pelk
