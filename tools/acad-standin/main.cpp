/*
 * Shows one maximized window with a fixed title and centred text, and returns the event loop's
 * result once that window is closed.
 */
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel window(QStringLiteral("<h2>AutoCAD (stand-in)</h2>"
                               "<p>Started by the Pelk Launcher.</p>"
                               "<p>Close this window to end AutoCAD.</p>"));
  window.setWindowTitle(QStringLiteral("AutoCAD"));
  window.setAlignment(Qt::AlignCenter);
  window.resize(420, 200);
  window.showMaximized();
  return QApplication::exec();
}
