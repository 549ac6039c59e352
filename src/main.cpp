#include <QApplication>

#include "shell/RunLauncher.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return pelk::RunLauncher();
}
