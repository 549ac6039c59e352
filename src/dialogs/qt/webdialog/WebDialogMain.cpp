// The web dialog program: shows one terms dialog or documentation viewer for
// the launcher, which starts it for each showing. The web engine thus lives
// only while its dialog is open, and a page that crashes the engine never
// takes the launcher with it.

#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "dialogs/qt/webdialog/WebDialogSession.h"
#include "dialogs/qt/webdialog/WebEngineSandbox.h"

namespace {

// The dialogs show plain pages, which the engine draws in software just as
// fast; without OpenGL a showing loads none of the display's GL libraries
// (Mesa: about 60 MiB and a quarter of a second on each showing). The
// environment can still ask for OpenGL.
void DrawWithoutOpenGl() {
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
}

void WriteLine(const QByteArray& line) {
  const QByteArray whole = line + '\n';
  std::fwrite(whole.constData(), 1, static_cast<size_t>(whole.size()), stdout);
  std::fflush(stdout);
}

// Hands each whole line of standard input to session; the end of the input
// (the launcher is gone) closes the dialog.
void ReadLinesFromStandardInput(pelk::WebDialogSession& session) {
  auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &session);
  auto pending = std::make_shared<QByteArray>();
  QObject::connect(notifier, &QSocketNotifier::activated, &session, [notifier, pending, &session] {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      notifier->setEnabled(false);
      session.Receive(pelk::webdialog_line::kClose);
      return;
    }
    pending->append(buffer, got);
    qsizetype end;
    while ((end = pending->indexOf('\n')) >= 0) {
      const QByteArray line = pending->left(end);
      pending->remove(0, end + 1);
      session.Receive(line);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  pelk::AllowWebEngineForSuperuser();
  DrawWithoutOpenGl();
  // The engine shares its OpenGL contexts with the application's; this must
  // be set before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  const auto request = pelk::WebDialogRequest::FromArguments(QApplication::arguments().mid(1));
  if (!request) {
    std::fputs("pelk-webdialog: arguments are not a web dialog request\n", stderr);
    return 2;
  }
  pelk::WebDialogSession session(*request);
  QObject::connect(&session, &pelk::WebDialogSession::sent, &WriteLine);
  QObject::connect(&session, &pelk::WebDialogSession::finished, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  ReadLinesFromStandardInput(session);
  session.Start();
  return QApplication::exec();
}
