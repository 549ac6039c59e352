#pragma once

#include <string>

namespace pelk::test {

// A stand-in for the user's web browser while the object lives: the
// desktop's web opener first on PATH (POSIX systems), or the program the
// shell opens http and https addresses with (Windows, under Wine: the
// machine's own setting, which the test prefix may change). It records each
// address it is given, followed by |, in the file "opened" of folder.
class RecordingWebOpener {
 public:
  explicit RecordingWebOpener(const std::string& folder);
  ~RecordingWebOpener();
  RecordingWebOpener(const RecordingWebOpener&) = delete;
  RecordingWebOpener& operator=(const RecordingWebOpener&) = delete;

  // Takes the opener away, leaving the system without one.
  void Remove() const;

 private:
  std::string folder_;
  std::string saved_;  // what the stand-in replaced
};

}  // namespace pelk::test
