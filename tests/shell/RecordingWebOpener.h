#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/NamedProcess.h"

namespace pelk::test {

// A stand-in for the desktop's web opener, first on PATH while the object
// lives (POSIX systems only). It records its arguments, each followed by |,
// in the file "opened" of folder.
class RecordingWebOpener {
 public:
  explicit RecordingWebOpener(const std::string& folder)
      : folder_(folder), savedPath_(std::getenv("PATH")) {
    WriteScript(folder_ + "/bin/xdg-open", "printf '%s|' \"$@\" >> \"" + folder_ + "/opened\"");
    ::setenv("PATH", (folder_ + "/bin").c_str(), 1);
  }
  ~RecordingWebOpener() { ::setenv("PATH", savedPath_.c_str(), 1); }
  RecordingWebOpener(const RecordingWebOpener&) = delete;
  RecordingWebOpener& operator=(const RecordingWebOpener&) = delete;

  // Takes the opener away, leaving PATH without one.
  void Remove() const { std::filesystem::remove(folder_ + "/bin/xdg-open"); }

 private:
  std::string folder_;
  std::string savedPath_;
};

}  // namespace pelk::test
