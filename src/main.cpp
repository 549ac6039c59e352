#include <QApplication>

#include "shell/RunLauncher.h"

int main(int argc, char** argv) {
  // Must be set before the application exists for the web dialogs, which
  // load their engine only when first shown.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  return pelk::RunLauncher();
}
