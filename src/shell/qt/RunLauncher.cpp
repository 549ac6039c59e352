#include "shell/qt/RunLauncher.h"

#include "BuildSettings.h"
#include "core/Layout.h"
#include "platform/AppFolder.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtPause.h"
#include "shell/qt/modMain.h"

namespace pelk {

int RunLauncher() {
  QtMessageBoxes boxes;
  QtPause pause;
  Services services{FileSystem::Default(),     HttpClient::Default(), ZipExtractor::Default(),
                    ProcessTable::Default(),   ProgramStarter::Default(), boxes,
                    Clock::Default(),          pause,                    SignatureCrypto::Default()};
  const Addresses addresses{layout::RepoFromHost(PELK_UPDATE_HOST), PELK_PROBE_URL, PELK_WEBSITE_URL,
                            PELK_UPDATE_PUBLIC_KEY};
  return modMain::Main(ApplicationFolder(), addresses, services);
}

}  // namespace pelk
