/*
 * Stands in for the main window in an unattended run: status lines are printed and button states
 * are remembered. The terms dialog becomes a check of the prior consent and of whether the page
 * loads. NavigateTerms must come before ShowTermsModal, because TermsProblem fetches the address
 * it stored.
 */
#include "shell/ConsoleWindow.h"

#include "core/TermsAccepted.h"

namespace pelk {

ConsoleWindow::ConsoleWindow(bool termsAgreed, HttpClient& http, std::ostream& out, std::ostream& err,
                             SupportLog& log, UnattendedVerdict& verdict)
    : termsAgreed_(termsAgreed),
      http_(http),
      out_(out),
      err_(err),
      log_(log),
      verdict_(verdict),
      enabled_{{Button::Help, true},
               {Button::Info, true},
               {Button::Check, true},
               {Button::Uninstall, false},
               {Button::Run, true}} {}

void ConsoleWindow::InsertStatusLine(const std::string& line) { out_ << line << std::endl; }

// Agreeing beforehand counts only for terms a user could have read: the
// dialog, too, offers "I agree" only once the page has loaded.
void ConsoleWindow::ShowTermsModal() {
  const std::string problem = TermsProblem();
  // Set on both paths, so the caller always reads a definite answer.
  TermsAccepted = problem.empty() ? kTrue : kFalse;
  if (problem.empty()) return;
  err_ << problem << std::endl;
  log_.Write(problem);
  verdict_.Note(exit_code::kRefused);
}

std::string ConsoleWindow::TermsProblem() {
  if (!termsAgreed_) return "The terms at " + termsUrl_ + " were not agreed to.";
  const HttpReply reply = http_.ReadReply(termsUrl_, 1);
  // Any 2xx status counts as loaded. Status 0 means no reply came, so the download code is
  // reported instead; a 404 reads "the server answered 404".
  if (reply.status >= 200 && reply.status < 300) return {};
  const std::string why = reply.status != 0 ? "the server answered " + std::to_string(reply.status)
                                            : "download code " + std::to_string(reply.failure);
  return "The terms at " + termsUrl_ + " could not be loaded (" + why + "), so they were not agreed to.";
}

}  // namespace pelk
