#include "support/RecordingWebOpener.h"

#include <cstdlib>
#include <filesystem>

#include "support/NamedProcess.h"

namespace pelk::test {

RecordingWebOpener::RecordingWebOpener(const std::string& folder) : folder_(folder), saved_(std::getenv("PATH")) {
  WriteScript(folder_ + "/bin/xdg-open", "printf '%s|' \"$@\" >> \"" + folder_ + "/opened\"");
  ::setenv("PATH", (folder_ + "/bin").c_str(), 1);
}

RecordingWebOpener::~RecordingWebOpener() { ::setenv("PATH", saved_.c_str(), 1); }

void RecordingWebOpener::Remove() const { std::filesystem::remove(folder_ + "/bin/xdg-open"); }

}  // namespace pelk::test
