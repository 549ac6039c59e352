#pragma once

#include <map>
#include <ostream>
#include <string>

#include "core/MainWindowPort.h"
#include "core/SupportLog.h"
#include "platform/HttpClient.h"
#include "shell/UnattendedVerdict.h"

namespace pelk {

// The main window as the unattended launcher has it: status lines go to out
// as they come, the buttons' states are kept (as the design has them at
// start) so that a run asks only what a click could, and the rest shows
// nothing. The terms are accepted when the administrator agreed to them
// beforehand and the page can be had, as the dialog's "I agree" needs;
// otherwise they count as declined, the reason goes to err and to the log,
// and the verdict notes a refusal. Unload, the end of every error report, notes a failure.
class ConsoleWindow : public MainWindowPort {
 public:
  ConsoleWindow(bool termsAgreed, HttpClient& http, std::ostream& out, std::ostream& err, SupportLog& log,
                UnattendedVerdict& verdict);

  bool IsEnabled(Button button) const { return enabled_.at(button); }

  void SetCaption(const std::string&) override {}
  void SetButtonEnabled(Button button, bool enabled) override { enabled_[button] = enabled; }
  void RepaintButton(Button) override {}
  void SetStatusLabel(StatusLabel, const std::string&, Rgb) override {}
  void InsertStatusLine(const std::string& line) override;
  void ShowProgress(std::uint64_t, std::uint64_t, ProgressUnit) override {}
  void KeepAlive() override {}
  void HideProgress() override {}
  void ShowCancel(CancelButton) override {}
  void Hide() override {}
  void Unload() override { verdict_.Note(exit_code::kFailed); }
  void SetTermsCaption(const std::string&) override {}
  void NavigateTerms(const std::string& url) override { termsUrl_ = url; }
  void ShowTermsModal() override;
  void SetViewerCaption(const std::string&) override {}
  void NavigateViewer(const std::string&) override {}
  void ShowViewer(bool) override {}

 private:
  std::string TermsProblem();

  bool termsAgreed_;
  HttpClient& http_;
  std::ostream& out_;
  std::ostream& err_;
  SupportLog& log_;
  UnattendedVerdict& verdict_;
  std::map<Button, bool> enabled_;
  std::string termsUrl_;
};

}  // namespace pelk
