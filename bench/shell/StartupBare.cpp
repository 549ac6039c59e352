// The baseline: a bare Qt Widgets program that shows one fixed-size window
// with one button and ends as soon as the window is up. With the argument
// "text" the window also shows one line of text.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "shell/QuitWhenShown.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  pelk::bench::QuitWhenShown quitWhenShown;
  QWidget window;
  window.setFixedSize(544, 280);
  (new QPushButton(QStringLiteral("Execute AutoCAD"), &window))->setGeometry(424, 248, 113, 25);
  if (argc > 1 && QByteArray(argv[1]) == "text") new QLabel(QStringLiteral("Online Status:"), &window);
  window.show();
  return QApplication::exec();
}
