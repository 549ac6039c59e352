// The launcher as src/main.cpp starts it, with the update host and the
// update key a test hands it in PELK_TEST_UPDATE_HOST and
// PELK_TEST_UPDATE_KEY in place of the ones compiled in: the probe is the
// host's "/", as the demo build has it.
#include <cstdlib>
#include <string>

#include "core/Layout.h"
#include "shell/qt/RunLauncher.h"

namespace {

std::string Setting(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string host = Setting("PELK_TEST_UPDATE_HOST", "http://127.0.0.1:9");
  return pelk::StartLauncher(argc, argv,
                             {pelk::layout::RepoFromHost(host), host + "/", host + "/website/",
                              Setting("PELK_TEST_UPDATE_KEY", "")});
}
