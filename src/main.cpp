#include <QApplication>

#include "shell/qt/RunLauncher.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return pelk::RunLauncher();
}
