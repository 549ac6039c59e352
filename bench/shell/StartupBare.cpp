// The baseline: a bare Qt Widgets program that shows one fixed-size window
// and ends as soon as the window is up. With the argument "text" the window
// also shows one line of text, which makes Qt load its fonts as any window
// with text must.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(544, 280);
  if (argc > 1 && QByteArray(argv[1]) == "text") new QLabel(QStringLiteral("Online Status:"), &window);
  window.show();
  QTimer::singleShot(0, &application, &QCoreApplication::quit);
  return QApplication::exec();
}
