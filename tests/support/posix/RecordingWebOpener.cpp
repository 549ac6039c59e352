#include "support/RecordingWebOpener.h"

#include <cstdlib>
#include <filesystem>

#include "support/NamedProcess.h"

namespace pelk::test {

RecordingWebOpener::RecordingWebOpener(const std::string& folder) : folder_(folder), saved_(std::getenv("PATH")) {
  // The record appears whole, by a rename: a test that sees the file may
  // read it at once. The tools come from the system, as PATH holds only the
  // stand-in.
  const std::string record = "\"" + folder_ + "/opened\"";
  const std::string next = "\"" + folder_ + "/opened.next\"";
  WriteScript(folder_ + "/bin/xdg-open", "PATH=/usr/bin:/bin; { cat " + record + " 2>/dev/null; printf '%s|' \"$@\"; } > " +
                                             next + " && mv " + next + " " + record);
  ::setenv("PATH", (folder_ + "/bin").c_str(), 1);
}

RecordingWebOpener::~RecordingWebOpener() { ::setenv("PATH", saved_.c_str(), 1); }

void RecordingWebOpener::Remove() const { std::filesystem::remove(folder_ + "/bin/xdg-open"); }

}  // namespace pelk::test
