// Runs each web page dialog in a program of its own, so that the web engine,
// its libraries and its helper processes live only while a dialog is open.

#include <QDir>
#include <QProcess>

#include "dialogs/qt/DialogChannel.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"

namespace pelk {
namespace {

// How long a dialog told to close may take before it is ended by force.
constexpr int kCloseWaitMs = 5000;

class HelperProgramChannel final : public DialogChannel {
 public:
  explicit HelperProgramChannel(QString program) : program_(std::move(program)) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&process_, &QProcess::readyReadStandardOutput, this, [this] {
      while (process_.canReadLine()) emit received(process_.readLine().trimmed());
    });
    connect(&process_, &QProcess::finished, this, [this] {
      open_ = false;
      emit ended();
    });
  }

  ~HelperProgramChannel() override {
    if (process_.state() == QProcess::NotRunning) return;
    process_.disconnect(this);
    process_.write(QByteArray(webdialog_line::kClose) + '\n');
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kCloseWaitMs)) {
      process_.kill();
      process_.waitForFinished(kCloseWaitMs);
    }
  }

  void Open(const WebDialogRequest& request) override {
    process_.start(program_, request.ToArguments());
    if (!process_.waitForStarted()) {
      throw RuntimeError(err::kCannotCreateObject, "Cannot start the web page dialog " + program_.toStdString() +
                                                       ": " + process_.errorString().toStdString());
    }
    open_ = true;
  }

  void Send(const QByteArray& line) override {
    if (open_) process_.write(line + '\n');
  }

  bool IsOpen() const override { return open_; }

 private:
  QString program_;
  QProcess process_;
  bool open_ = false;
};

}  // namespace

DialogChannelFactory HelperProgramChannels(const QString& folder) {
  const QString program = QDir(folder).filePath(QStringLiteral(PELK_WEBDIALOG_PROGRAM));
  return [program] { return std::make_unique<HelperProgramChannel>(program); };
}

}  // namespace pelk
