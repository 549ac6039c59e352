/*
 * Copies the built launcher program into a test folder as pelk-launcher, together with every
 * libpelk_ library beside it, and builds the settings that point a launcher at a test update host
 * and key.
 */
#include "support/PlacedLauncher.h"

#include "platform/AppFolder.h"

namespace pelk::test {

namespace fs = std::filesystem;

std::string PlaceLauncher(const std::string& program, const fs::path& folder) {
  const fs::path bin = ApplicationFolder();
  const fs::path launcher = folder / "pelk-launcher";
  // Without copy options, copy_file throws when the folder already holds a pelk-launcher.
  fs::copy_file(bin / program, launcher);
  for (const fs::directory_entry& entry : fs::directory_iterator(bin)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("libpelk_")) fs::copy_file(entry.path(), folder / name);
  }
  return launcher.string();
}

std::vector<std::string> LoopbackLauncherSettings(const std::string& host, const std::string& updateKey) {
  return {"PELK_TEST_UPDATE_HOST=" + host, "PELK_TEST_UPDATE_KEY=" + updateKey};
}

}  // namespace pelk::test
