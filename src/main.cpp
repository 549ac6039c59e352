#include <QApplication>

#include "BuildSettings.h"
#include "install/Layout.h"
#include "platform/AppFolder.h"
#include "platform/qt/QtMessageBoxes.h"
#include "shell/modMain.h"

int main(int argc, char** argv) {
  // Must be set before the application exists for the web dialogs, which
  // load their engine only when first shown.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);

  pelk::QtMessageBoxes boxes;
  pelk::Services services{pelk::FileSystem::Default(),    pelk::HttpClient::Default(),
                          pelk::ZipExtractor::Default(),  pelk::ProcessTable::Default(),
                          pelk::ProgramStarter::Default(), boxes,
                          pelk::Clock::Default(),         pelk::Pause::Default()};
  const pelk::Addresses addresses{pelk::layout::RepoFromHost(PELK_UPDATE_HOST), PELK_PROBE_URL,
                                  PELK_WEBSITE_URL};
  return pelk::modMain::Main(pelk::ApplicationFolder(), addresses, services);
}
