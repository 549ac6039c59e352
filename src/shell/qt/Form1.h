#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "core/LauncherContext.h"
#include "dialogs/qt/WebDialogs.h"

namespace Ui {
class Form1;
}

namespace pelk {

// The launcher's main window. It owns the run's state and hands each click
// to its handler; the handlers reach it back through MainWindowPort.
class Form1 : public QWidget, public MainWindowPort {
  Q_OBJECT
 public:
  // Its web page dialogs run through channels from dialogChannels; by
  // default through the launcher's own (LauncherDialogChannels).
  Form1(std::string app, Addresses addresses, Services& services, DialogChannelFactory dialogChannels = {});
  ~Form1() override;

  // Runs the load handler. Returns false when the handler ended in its error
  // report, after which the window must not be shown.
  bool Load();

  bool IsUnloaded() const { return unloaded_; }
  LauncherContext& context() { return ctx_; }

  void SetCaption(const std::string& caption) override;
  void SetButtonEnabled(Button button, bool enabled) override;
  void RepaintButton(Button button) override;
  void SetStatusLabel(StatusLabel label, const std::string& caption, Rgb colour) override;
  void InsertStatusLine(const std::string& line) override;
  void ShowProgress(std::uint64_t done, std::uint64_t total, ProgressUnit unit) override;
  void KeepAlive() override;
  void HideProgress() override;
  void ShowCancel(CancelButton state) override;
  void Hide() override;
  void Unload() override;
  void SetTermsCaption(const std::string& caption) override;
  void NavigateTerms(const std::string& url) override;
  void ShowTermsModal() override;
  void SetViewerCaption(const std::string& caption) override;
  void NavigateViewer(const std::string& url) override;
  void ShowViewer(bool modal) override;

 signals:
  // The window was closed for good; the program ends.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetUpLooks();
  void ConnectHandlers();
  QWidget* ButtonWidget(Button button) const;
  void MarkUnloaded();
  bool DueForRefresh();
  void ProcessPendingEvents();
  void FitWorkStrip();
  bool CancelOffered() const;
  bool PassesDuringWork(QObject* target, QEvent* event) const;
  void CancelUpdate();
  void RunCommandCheck();

  std::unique_ptr<Ui::Form1> ui_;
  LauncherContext ctx_;
  std::unique_ptr<WebDialogs> dialogs_;
  bool unloaded_ = false;
  // The user closed the window and agreed to cancel the update under way.
  bool closeAfterCancel_ = false;
  QSize designedSize_;
  QElapsedTimer sinceRefresh_;
};

}  // namespace pelk
