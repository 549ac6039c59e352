// The baseline: a bare Qt Widgets program that shows one fixed-size window,
// titled as the launcher's, with one button and ends as soon as the window
// is up. With the argument "text" the window also shows one line of text;
// with "stay" it stays until it is ended, for a benchmark that sees the
// window from outside.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "shell/QuitWhenShown.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  std::optional<pelk::bench::QuitWhenShown> quitWhenShown;
  if (!arguments.contains(QStringLiteral("stay"))) quitWhenShown.emplace();
  QWidget window;
  window.setWindowTitle(QStringLiteral("Pelk Launcher"));
  window.setFixedSize(544, 280);
  (new QPushButton(QStringLiteral("Execute AutoCAD"), &window))->setGeometry(424, 248, 113, 25);
  if (arguments.contains(QStringLiteral("text"))) new QLabel(QStringLiteral("Online Status:"), &window);
  window.show();
  return QApplication::exec();
}
